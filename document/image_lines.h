// Lines handed to a line target drawn into an image through its drawing interface: DrawLineAA with
// the exact points, or DrawLine with the nearest pixels and the square pen's whole width.
#pragma once

#include "engine/line_target.h"
#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_draw.h"
#include "platform/interface_ptr.h"

class CImageLines final : public CLineTarget {
  public:
    // Nothing is drawn into an image without a drawing interface.
    CImageLines(IImage* image, COLORREF colour, bool antialiased);

    void Line(const Vec2& from, const Vec2& to, double width) override;

  private:
    CInterfacePtr<IImageDraw> m_draw;
    COLORREF m_colour;
    bool m_antialiased;
};
