/*
 * Passes lines to the image's drawing interface, which is asked for once, at construction.
 */
#include "document/image_lines.h"

#include "engine/image_mapping.h"

CImageLines::CImageLines(IImage* image, COLORREF colour, bool antialiased)
    : m_draw(QueryInterfacePtr<IImageDraw>(image, IID_IImageDraw)),
      m_colour(colour),
      m_antialiased(antialiased) {}

void CImageLines::Line(const Vec2& from, const Vec2& to, double width) {
    if (m_draw == nullptr)
        return;
    if (m_antialiased) {
        m_draw->DrawLineAA(from.x, from.y, to.x, to.y, width, m_colour);
        return;
    }
    // The cast drops the width's fraction: 2.9 is drawn as 2, and 0.6 as 0.
    m_draw->DrawLine(RoundToPixel(from.x), RoundToPixel(from.y), RoundToPixel(to.x), RoundToPixel(to.y),
                     static_cast<int>(width), m_colour);
}
