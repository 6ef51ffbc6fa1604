// The picture of the document in a scrolling window, one to one in device pixels: centred with the
// margins in the window's background when the window is larger (odd pixels to the right and bottom),
// with scroll bars when it is smaller. Painted straight from the image object's rows, only where
// needed; the picture's own area is never erased, so the repaints of a build do not flicker.
#pragma once

#include <QAbstractScrollArea>

#include "document/document_base.h"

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

    CTendrilDoc& m_doc;
    int m_nMarginX = 0;
    int m_nMarginY = 0;
    QSize m_scrollSize{10, 10};
};
