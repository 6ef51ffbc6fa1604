/*
 * Shows the document's picture and keeps scroll bars, margins and a converted copy in step with
 * it. A change of the document arrives in OnUpdate, which reads the size again, marks the copied
 * lines as stale and asks for a repaint. paintEvent then fills what lies outside the picture and
 * leaves the rest to PaintPicture, which tries PaintCopy and falls back to DrawDib. Sizes, margins
 * and scroll positions count device pixels, while Qt's widget sizes and paint events are logical,
 * so both are converted on the way in.
 */
#include "shell/tendril_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/tendril_doc.h"
#include "imageserver/interfaces/i_image.h"
#include "shell/dib_painter.h"
#include "support/trace.h"

CTendrilView::CTendrilView(CTendrilDoc& doc, QWidget* parent) : QAbstractScrollArea(parent), m_doc(doc) {
    // The view paints every pixel itself: margins in the background, the picture from its rows.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setBackgroundRole(QPalette::Window);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // The document holds this view from here until the destructor removes it, so the document must
    // outlive the view.
    m_doc.AddView(this);
    UpdateScrollBars();
}

CTendrilView::~CTendrilView() {
    m_doc.RemoveView(this);
}

bool CTendrilView::HasImage() const {
    return m_doc.GetImage() != nullptr;
}

qreal CTendrilView::DevicePixelRatio() const {
    return viewport()->devicePixelRatioF();
}

// The viewport's size in device pixels, rounded to the nearest: 801 logical pixels at a ratio of
// 1.25 are 1001.25, so 1001.
QSize CTendrilView::ClientSize() const {
    const qreal ratio = DevicePixelRatio();
    return QSize(static_cast<int>(std::lround(viewport()->width() * ratio)),
                 static_cast<int>(std::lround(viewport()->height() * ratio)));
}

void CTendrilView::OnInitialUpdate() {
    OnUpdate(nullptr, 0, nullptr);
}

void CTendrilView::OnUpdate(CDocumentView*, std::intptr_t, void*) {
    SIZE size{10, 10};
    if (HasImage() && FAILED(m_doc.GetImage()->GetSize(&size)))
        size = SIZE{10, 10};
    m_scrollSize = QSize(size.cx, size.cy);
    // Any change may have drawn anywhere: every line is copied again before it is painted.
    std::fill(m_copiedLines.begin(), m_copiedLines.end(), false);
    UpdateScrollBars();
    RecalcMargins();
    viewport()->update();
}

void CTendrilView::UpdateScrollBars() {
    const QSize client = ClientSize();
    const auto setUp = [](QScrollBar* bar, int total, int visible) {
        // The maximum is what does not fit: a total of 1000 with 600 visible scrolls from 0 to
        // 400, in pages of 600 and steps of 10. A picture that fits gets the range 0 to 0.
        bar->setRange(0, std::max(0, total - visible));
        bar->setPageStep(std::max(1, visible));
        bar->setSingleStep(std::max(1, total / 100));
    };
    setUp(horizontalScrollBar(), m_scrollSize.width(), client.width());
    setUp(verticalScrollBar(), m_scrollSize.height(), client.height());
}

void CTendrilView::RecalcMargins() {
    if (!HasImage())
        return;
    const QSize client = ClientSize();
    const int width = m_doc.m_nImageWidth;
    const int height = m_doc.m_nImageHeight;
    // Integer division sends the odd pixel right: a client 801 wide and a picture 600 wide leave
    // 201, so 100 on the left and 101 on the right.
    m_nMarginX = client.width() > width ? (client.width() - width) / 2 : 0;
    m_nMarginY = client.height() > height ? (client.height() - height) / 2 : 0;
}

void CTendrilView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    RecalcMargins();
}

void CTendrilView::scrollContentsBy(int dx, int dy) {
    const qreal ratio = DevicePixelRatio();
    // The scroll bars count device pixels but QWidget::scroll takes logical ones. The two agree
    // only at a ratio of 1; at 1.5 a step of one would be two thirds of a logical pixel, which it
    // cannot move.
    if (ratio == 1.0)
        viewport()->scroll(dx, dy);  // only the newly exposed part is painted
    else
        viewport()->update();
}

// Not clipped to the window: with no margin and the bar at 150 the left edge is -150.
QRect CTendrilView::PictureRect() const {
    return QRect(m_nMarginX - horizontalScrollBar()->value(), m_nMarginY - verticalScrollBar()->value(),
                 m_scrollSize.width(), m_scrollSize.height());
}

void CTendrilView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const qreal ratio = DevicePixelRatio();
    // Device pixels throughout: one picture pixel is one pixel of the screen at any scale.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    const QRectF logical = event->rect();
    // toAlignedRect rounds outwards so that partly covered pixels are painted too: x 1 and width 3
    // at a ratio of 1.25 span 1.25 to 5, giving x 1 and width 4.
    const QRect dirty = QRectF(logical.topLeft() * ratio, logical.size() * ratio).toAlignedRect();
    const bool created = HasImage() && m_doc.GetImage()->IsCreated();
    // An empty rectangle takes nothing away below, so without a created image the whole dirty area
    // becomes background.
    const QRect picture = created ? PictureRect() : QRect();
    const QBrush background = viewport()->palette().brush(QPalette::Window);
    for (const QRect& band : QRegion(dirty).subtracted(QRegion(picture))) painter.fillRect(band, background);
    if (created)
        PaintPicture(painter, dirty);
}

void CTendrilView::PaintPicture(QPainter& painter, const QRect& dirty) {
    const QRect picture = PictureRect();
    const QRect dest = dirty.intersected(picture);
    if (dest.isEmpty())
        return;
    // From window to picture coordinates: with the picture's left edge at -150, a dest starting at
    // 0 reads from column 150.
    const QRect src = dest.translated(-picture.topLeft());
    IImage* image = m_doc.GetImage();
    PIMGINFO info = nullptr;
    if (const HRESULT hr = image->GetInfo(&info); FAILED(hr)) {
        TraceError(hr, "Can't pImageSrc->GetInfo((PIMGINFO*)&pBmi) !");
        return;
    }
    BYTE* bits = nullptr;
    if (const HRESULT hr = image->GetBits(&bits); FAILED(hr)) {
        TraceError(hr, "Can't pImageSrc->GetBits(&pBits) !");
        return;
    }
    if (CopiesAsRgb32(info) && PaintCopy(painter, dest, src, info, bits))
        return;
    DrawDib(painter, dest, info, bits, src);
}

bool CTendrilView::PaintCopy(QPainter& painter, const QRect& dest, const QRect& src, const BITMAPINFO* info,
                             const BYTE* bits) {
    // A picture larger than this is painted from its rows: its copy would cost more memory than its speed
    // is worth.
    constexpr qint64 kMostCopiedPixels = qint64{1} << 26;  // 256 MiB of copy
    // The sign of biHeight in a DIB header gives the row order, so only its magnitude is a size.
    const QSize size(info->bmiHeader.biWidth, std::abs(info->bmiHeader.biHeight));
    // Widened before multiplying, as 50000 by 50000 would overflow an int. A picture of 8192 by
    // 8192 is exactly at the limit and is still copied.
    if (qint64{size.width()} * size.height() > kMostCopiedPixels) {
        m_copy = QImage();
        m_copiedLines.clear();
        return false;
    }
    if (m_copy.size() != size) {
        m_copy = QImage(size, QImage::Format_RGB32);  // a copy of the same size keeps its block
        // Keeps one flag per line of the copy, or none when the allocation failed; all start as
        // stale.
        m_copiedLines.assign(m_copy.isNull() ? 0 : static_cast<std::size_t>(size.height()), false);
        if (m_copy.isNull())
            return false;  // no memory for it
    }
    // Another address means other rows, so nothing copied earlier counts even if the size is the
    // same.
    if (bits != m_copiedBits) {
        std::fill(m_copiedLines.begin(), m_copiedLines.end(), false);
        m_copiedBits = bits;
    }
    // The lines the paint shows that changed since they were copied, one range of them at a time.
    for (int line = src.top(); line <= src.bottom();) {
        if (m_copiedLines[static_cast<std::size_t>(line)]) {
            ++line;
            continue;
        }
        // Extends the run over stale lines: with 10 to 12 stale and 13 current, end stops at 13,
        // three lines are copied and the loop goes on from 13.
        int end = line + 1;
        while (end <= src.bottom() && !m_copiedLines[static_cast<std::size_t>(end)]) ++end;
        CopyDibLines(m_copy, info, bits, line, end - line);
        std::fill(m_copiedLines.begin() + line, m_copiedLines.begin() + end, true);
        line = end;
    }
    painter.drawImage(dest, m_copy, src);
    return true;
}
