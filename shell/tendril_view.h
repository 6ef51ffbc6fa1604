// The picture of the document in a scrolling window, one to one in device pixels: centred with the
// margins in the window's background when the window is larger (odd pixels to the right and bottom),
// with scroll bars when it is smaller. Painted only where needed; the picture's own area is never
// erased, so the repaints of a build do not flicker. A 24-bit picture is painted from a 32-bit copy of
// its rows, top line first, which a paint brings up to date for the lines it shows after every change
// of the document, one range of lines at a time; the copy is then painted without a transform or a
// conversion. Other pictures, and pictures of more than 64 Mi pixels, are painted straight from the
// image object's rows.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <vector>

#include "document/document_base.h"
#include "platform/bitmap.h"

class CTendrilDoc;

class CTendrilView : public QAbstractScrollArea, public CDocumentView {
    Q_OBJECT
  public:
    explicit CTendrilView(CTendrilDoc& doc, QWidget* parent = nullptr);
    ~CTendrilView() override;

    // After a new or opened document: sizes and margins from the document, then a repaint.
    void OnInitialUpdate();
    // Every change of the document, whatever the hint.
    void OnUpdate(CDocumentView* sender, std::intptr_t hint, void* object) override;

    // The centred picture's left and top margins in device pixels; 0 when the window is not larger.
    int MarginX() const { return m_nMarginX; }
    int MarginY() const { return m_nMarginY; }
    // The size the scroll bars cover, in device pixels: the picture's, or 10 by 10 without one.
    QSize ScrollSize() const { return m_scrollSize; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    bool HasImage() const;
    qreal DevicePixelRatio() const;
    QSize ClientSize() const;
    void UpdateScrollBars();
    void RecalcMargins();
    // Where the picture lies in the client area, in device pixels.
    QRect PictureRect() const;
    void PaintPicture(QPainter& painter, const QRect& dirty);
    // Paints src of a 24-bit picture onto dest from the copy, copying the lines that changed first;
    // false, with nothing painted, when the picture is too large to be copied.
    bool PaintCopy(QPainter& painter, const QRect& dest, const QRect& src, const BITMAPINFO* info,
                   const BYTE* bits);

    CTendrilDoc& m_doc;
    int m_nMarginX = 0;
    int m_nMarginY = 0;
    QSize m_scrollSize{10, 10};
    QImage m_copy;                       // the picture's pixels as painted, Format_RGB32
    std::vector<bool> m_copiedLines;     // per line of the copy: unchanged since it was copied
    const BYTE* m_copiedBits = nullptr;  // the rows the copy was taken from
};
