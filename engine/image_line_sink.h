// Where the drawing turtle's lines go when they are drawn into an image: IImageDraw's DrawLine with
// pixels and a whole pen width, or DrawLineAA with exact points.
#pragma once

#include <utility>
#include <vector>

#include "engine/geometry2.h"
#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_draw.h"
#include "platform/interface_ptr.h"

// Each bracket group draws through a drawing reference of its own, obtained when the group is
// entered and released when it is left; every reference still held is released when the walk ends,
// whichever way it ends. The references of the enclosing groups wait outside the turtle, as the
// saved states do.
template <bool kAntialiased>
class CImageLineSink {
  public:
    static constexpr bool kPixelEnds = !kAntialiased;   // the ends as ToImage's pixels
    static constexpr bool kPixelWidth = !kAntialiased;  // the width as the square pen's whole pixels
    using OuterDraws = std::vector<CInterfacePtr<IImageDraw>>;

    CImageLineSink(IImage* image, COLORREF colour, OuterDraws& outerDraws)
        : m_image(image), m_colour(colour), m_draw(QueryDraw(image)), m_outerDraws(outerDraws) {}
    ~CImageLineSink() {
        m_draw.reset();
        while (!m_outerDraws.empty()) m_outerDraws.pop_back();  // innermost first
    }
    CImageLineSink(const CImageLineSink&) = delete;
    CImageLineSink& operator=(const CImageLineSink&) = delete;

    // Whether lines can be drawn: a missing drawing interface means nothing is drawn.
    bool Ready() const { return m_draw != nullptr; }

    void Line(POINT a, POINT b, LONG width) requires(!kAntialiased) {
        m_draw->DrawLine(a.x, a.y, b.x, b.y, width, m_colour);
    }
    void Line(const Vec2& a, const Vec2& b, double width) requires(kAntialiased) {
        m_draw->DrawLineAA(a.x, a.y, b.x, b.y, width, m_colour);
    }

    void EnterGroup() {
        m_outerDraws.push_back(std::move(m_draw));  // kept, as the saved states are
        m_draw = QueryDraw(m_image);
    }
    void LeaveGroup() {
        m_draw = std::move(m_outerDraws.back());
        m_outerDraws.pop_back();
    }

  private:
    // A drawing reference, or none when the image has none.
    static CInterfacePtr<IImageDraw> QueryDraw(IImage* image) {
        return QueryInterfacePtr<IImageDraw>(image, IID_IImageDraw);
    }

    IImage* m_image;
    COLORREF m_colour;
    CInterfacePtr<IImageDraw> m_draw;
    OuterDraws& m_outerDraws;
};
