// The drawing turtle: the plane turtle's walk, with a line into the image for every F move.
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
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

bool Finite(double a, double b) {
    // Zero for finite values; not a number as soon as one of them is infinite or not a number.
    return a * 0.0 + b * 0.0 == 0.0;
}
bool Finite(DoublePair p) {
    return Finite(p[0], p[1]);
}

// Each bracket group draws through a drawing reference of its own, obtained when the group is
// entered and released when it is left; every reference still held is released when the walk ends,
// whichever way it ends. The references of the enclosing groups wait outside the turtle, as the
// saved states do.
template <bool kAntialiased>
class CPlaneDrawer : public CPlaneTurtle {
  public:
    static constexpr std::size_t kPlanAhead = 256;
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

    // Moves the turtle and prepares each line's arguments; the depth, and so the width, stays the
    // same until the next bracket.
    std::size_t Plan(std::string_view text, std::size_t from, std::size_t to) {
        const double width = m_widths.At(m_depth);
        if (!m_widthKnown ||
            std::bit_cast<std::uint64_t>(width) != std::bit_cast<std::uint64_t>(m_lineWidth)) {
            m_widthKnown = true;
            m_lineWidth = width;
            m_pixelWidth = RoundToPixel(width);
            // Nothing that is not a finite number goes to the image: neither a width nor a line end.
            m_widthFinite = Finite(width, 0.0);
        }
        const bool drawing = m_draw != nullptr && m_widthFinite;
        return PlanLines(text.substr(from, to - from), drawing);
    }

    void Commit(std::size_t k) {
        if (!m_hasLine[k])
            return;
        const Line& l = m_lines[k];
        if constexpr (kAntialiased)
            m_draw->DrawLineAA(l.a.x, l.a.y, l.b.x, l.b.y, m_lineWidth, m_style.colour);
        else
            m_draw->DrawLine(l.a.x, l.a.y, l.b.x, l.b.y, m_pixelWidth, m_style.colour);
    }

    void StopAfter(std::size_t) {}

    void EnterGroup() {
        ++m_depth;
        CPlaneTurtle::EnterGroup();
        IImageDraw* const outer = m_draw;  // a copy, as for the saved states
        m_outerDraws.push_back(outer);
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
    struct ExactLine {
        Vec2 a;
        Vec2 b;
    };
    struct PixelLine {
        POINT a;
        POINT b;
    };
    using Line = std::conditional_t<kAntialiased, ExactLine, PixelLine>;

    // Whether a point on the image may end a line; for pixel lines also the pixel it rounds to.
    static bool LineEnd(DoublePair exact, IntPair& pixel) {
        if constexpr (kAntialiased)
            return Finite(exact);
        else
            return RoundToPixelPairFinite(exact, pixel);
    }

    // Kept out of line, so that the loop has the registers to itself.
    [[gnu::noinline]] std::size_t PlanLines(std::string_view block, bool drawing) {
        State state = m_state;
        const CImageMapping mapping = m_mapping;
        // The current position on the image: a line mostly starts where the previous one ended.
        DoublePair here{};
        IntPair herePixel{};
        bool hereMapped = false;
        bool hereFinite = false;
        std::size_t k = 0;
        for (; k < block.size(); ++k) {
            const DoublePair start = state.position;
            const PlaneCommand command = PlaneStep(block[k], state.position, state.heading, m_cos, m_sin);
            if (command == PlaneCommand::kInvalid)
                break;
            m_hasLine[k] = false;
            if (command == PlaneCommand::kMove) {
                hereMapped = false;
            } else if (command == PlaneCommand::kLine && drawing) {
                if (!hereMapped) {
                    here = mapping.ToImageExactPair(std::bit_cast<Vec2>(start));
                    hereFinite = LineEnd(here, herePixel);
                }
                const DoublePair a = here;
                const IntPair aPixel = herePixel;
                const bool startFinite = hereFinite;
                here = mapping.ToImageExactPair(std::bit_cast<Vec2>(state.position));
                hereMapped = true;
                hereFinite = LineEnd(here, herePixel);  // and, for pixel lines, ToImage's pixel
                if (startFinite && hereFinite) {
                    if constexpr (kAntialiased)
                        m_lines[k] = {std::bit_cast<Vec2>(a), std::bit_cast<Vec2>(here)};
                    else
                        m_lines[k] =
                            std::bit_cast<PixelLine>(__builtin_shufflevector(aPixel, herePixel, 0, 1, 2, 3));
                    m_hasLine[k] = true;
                }
            }
        }
        m_state = state;
        return k;
    }

    IImage* m_image;
    const CImageMapping& m_mapping;
    const CLineStyle& m_style;
    CBranchWidths m_widths;
    std::int32_t& m_depth;
    IImageDraw* m_draw;
    OuterDraws& m_outerDraws;
    bool m_widthKnown = false;  // the three below belong to the last plan's width
    double m_lineWidth = 0.0;
    LONG m_pixelWidth = 0;
    bool m_widthFinite = false;
    Line m_lines[kPlanAhead];
    bool m_hasLine[kPlanAhead];  // whether a command of the plan draws its line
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
    const auto walk = [&]<bool kAntialiased>() {
        CPlaneTurtle::SavedStates saved;
        typename CPlaneDrawer<kAntialiased>::OuterDraws outerDraws;
        CPlaneDrawer<kAntialiased> turtle(image, mapping, style, position, heading, m_dTurnCos, m_dTurnSin,
                                          saved, outerDraws, m_nDepth);
        return WalkCommands(text, task, m_nCount, turtle);
    };
    return style.antialiased ? walk.template operator()<true>() : walk.template operator()<false>();
}
