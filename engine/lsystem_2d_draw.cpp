// The drawing turtle: the plane turtle's walk, with a line into the image for every F move.
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/branch_width.h"
#include "engine/command_walk.h"
#include "engine/lsystem_2d.h"
#include "engine/plane_turtle.h"
#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_draw.h"

namespace {

// A drawing reference for one walk, or null when the image has none.
IImageDraw* QueryDraw(IImage* image) {
    if (image == nullptr)
        return nullptr;
    void* draw = nullptr;
    if (FAILED(image->QueryInterface(IID_IImageDraw, &draw)))
        return nullptr;
    return static_cast<IImageDraw*>(draw);
}

bool AllFinite(double a, double b, double c, double d, double e) {
    // Zero for finite values; not a number as soon as one of them is infinite or not a number.
    return a * 0.0 + b * 0.0 + c * 0.0 + d * 0.0 + e * 0.0 == 0.0;
}

// Each bracket group draws through a drawing reference of its own, obtained when the group is
// entered and released when it is left; every reference still held is released when the walk ends,
// whichever way it ends. The references of the enclosing groups wait outside the turtle, as the
// saved states do.
class CPlaneDrawer : public CPlaneTurtle {
  public:
    using OuterDraws = std::vector<IImageDraw*>;

    CPlaneDrawer(IImage* image, const CImageMapping& mapping, const CLineStyle& style, Vec2 position,
                 Vec2 heading, double turnCos, double turnSin, SavedStates& saved, OuterDraws& outerDraws,
                 std::int32_t& depth)
        : CPlaneTurtle(position, heading, turnCos, turnSin, saved),
          m_image(image),
          m_mapping(mapping),
          m_style(style),
          m_widths(style.width, style.branches, style.thinning),
          m_depth(depth),
          m_draw(QueryDraw(image)),
          m_outerDraws(outerDraws) {}

    ~CPlaneDrawer() {
        if (m_draw != nullptr)
            m_draw->Release();
        for (auto it = m_outerDraws.rbegin(); it != m_outerDraws.rend(); ++it) {
            if (*it != nullptr)
                (*it)->Release();
        }
    }
    CPlaneDrawer(const CPlaneDrawer&) = delete;
    CPlaneDrawer& operator=(const CPlaneDrawer&) = delete;

    bool Act(char c) {
        const Vec2 start = Position();
        switch (Step(c)) {
            case PlaneCommand::kLine:
                DrawSegment(start, Position());
                return true;
            case PlaneCommand::kInvalid:
                return false;
            default:
                return true;
        }
    }

    void EnterGroup() {
        ++m_depth;
        CPlaneTurtle::EnterGroup();
        m_outerDraws.push_back(m_draw);
        m_draw = QueryDraw(m_image);
    }

    void LeaveGroup() {
        if (m_draw != nullptr)
            m_draw->Release();
        m_draw = m_outerDraws.back();
        m_outerDraws.pop_back();
        CPlaneTurtle::LeaveGroup();
        --m_depth;
    }

  private:
    // A turtle point on the image: exact, and (plain lines) rounded to the pixel ToImage gives.
    struct Mapped {
        Vec2 exact;
        POINT pixel;
    };

    void DrawSegment(const Vec2& from, const Vec2& to) {
        if (m_draw == nullptr)
            return;
        const double width = m_widths.At(m_depth);
        const Mapped a = Map(from);
        const Mapped b = Map(to);
        // Nothing that is not a finite number goes to the image.
        if (!AllFinite(a.exact.x, a.exact.y, b.exact.x, b.exact.y, width))
            return;
        if (m_style.antialiased) {
            m_draw->DrawLineAA(a.exact.x, a.exact.y, b.exact.x, b.exact.y, width, m_style.colour);
        } else {
            m_draw->DrawLine(a.pixel.x, a.pixel.y, b.pixel.x, b.pixel.y, Round(width), m_style.colour);
        }
    }

    // A line mostly starts where the previous one ended: that point is mapped once.
    const Mapped& Map(const Vec2& p) {
        if (!m_lastValid || !SameBits(p, m_lastPoint)) {
            m_lastPoint = p;
            m_last.exact = m_mapping.ToImageExact(p);
            if (!m_style.antialiased)
                m_last.pixel = {Round(m_last.exact.x), Round(m_last.exact.y)};
            m_lastValid = true;
        }
        return m_last;
    }

    static bool SameBits(const Vec2& a, const Vec2& b) {
        return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
               std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y);
    }

    // The same as CImageMapping::ToImage on the exact position.
    static LONG Round(double exact) { return ClampToLong(std::floor(exact + 0.5), INT32_MIN); }

    IImage* m_image;
    const CImageMapping& m_mapping;
    const CLineStyle& m_style;
    CBranchWidths m_widths;
    std::int32_t& m_depth;
    IImageDraw* m_draw;
    OuterDraws& m_outerDraws;
    Vec2 m_lastPoint;
    Mapped m_last{};
    bool m_lastValid = false;
};

}  // namespace

bool CLSystem2D::Draw(IImage* image, CBuildCheckpoint& task, const CImageMapping& mapping, double width,
                      COLORREF colour, bool antialiased, bool thinning, double branches) {
    m_nDepth = 0;
    m_nCount = 0;
    const CLineStyle style{width, colour, antialiased, thinning, branches};
    return DrawWalk(image, task, mapping, {0.0, 0.0}, StartHeading(), m_strCommands, style);
}

bool CLSystem2D::DrawWalk(IImage* image, CBuildCheckpoint& task, const CImageMapping& mapping, Vec2 position,
                          Vec2 heading, std::string_view text, const CLineStyle& style) {
    CPlaneTurtle::SavedStates saved;
    CPlaneDrawer::OuterDraws outerDraws;
    CPlaneDrawer turtle(image, mapping, style, position, heading, m_dTurnCos, m_dTurnSin, saved, outerDraws,
                        m_nDepth);
    return WalkCommands(text, task, m_nCount, turtle);
}
