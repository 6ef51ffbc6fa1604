// The drawing turtle: the plane turtle's walk, with a line into the image, or to a line target, for
// every F move.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/branch_width.h"
#include "engine/command_walk.h"
#include "engine/image_line_sink.h"
#include "engine/lsystem_2d.h"
#include "engine/plane_turtle.h"
#include "engine/target_line_sink.h"

namespace {

bool Finite(double a, double b) {
    // Zero for finite values; not a number as soon as one of them is infinite or not a number.
    return a * 0.0 + b * 0.0 == 0.0;
}
bool Finite(DoublePair p) {
    return Finite(p[0], p[1]);
}

// The plane turtle's walk with a line for every F move, handed to a sink: an image's drawing
// interface (CImageLineSink) or a line target (CTargetLineSink). The sink says whether it takes the
// ends as pixels or as exact points, and the width as the square pen's whole pixels or as it is.
template <class Sink>
class CPlaneDrawer : public CPlaneTurtle {
  public:
    static constexpr std::size_t kPlanAhead = 256;
    static constexpr std::size_t kPairsFrom = 16;  // moves in a plan from which points go in pairs

    template <class... SinkArguments>
    CPlaneDrawer(const CImageMapping& mapping, const CLineStyle& style, Vec2 position, Vec2 heading,
                 double turnCos, double turnSin, SavedStates& saved, std::int32_t& depth,
                 SinkArguments&&... sinkArguments)
        : CPlaneTurtle(position, heading, turnCos, turnSin, saved),
          m_mapping(mapping),
          m_widths(style.width, style.branches, style.thinning),
          m_depth(depth),
          m_sink(std::forward<SinkArguments>(sinkArguments)...) {}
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
        const bool drawing = m_sink.Ready() && m_widthFinite;
        return PlanLines(text.substr(from, to - from), drawing);
    }

    void Commit(std::size_t k) { LineEndingAt(m_lineEnd[k]); }

    // The lines of the plan in order, without a look at the commands between them.
    void CommitPlan() {
        for (std::size_t n = 0; n < m_lineCount; ++n) LineEndingAt(m_lineEnds[n]);
    }

    void StopAfter(std::size_t) {}

    void EnterGroup() {
        ++m_depth;
        CPlaneTurtle::EnterGroup();
        m_sink.EnterGroup();
    }

    void LeaveGroup() {
        m_sink.LeaveGroup();
        CPlaneTurtle::LeaveGroup();
        --m_depth;
    }

  private:
    // The line that ends at point `end`, when it is drawable (point 0 never is).
    void LineEndingAt(std::size_t end) {
        if (!m_drawable[end])
            return;
        if constexpr (Sink::kPixelEnds) {
            const POINT a = std::bit_cast<POINT>(m_pixels[end - 1]), b = std::bit_cast<POINT>(m_pixels[end]);
            m_sink.Line(a, b, m_pixelWidth);
        } else {
            const Vec2 a = std::bit_cast<Vec2>(m_exact[end - 1]), b = std::bit_cast<Vec2>(m_exact[end]);
            if constexpr (Sink::kPixelWidth)
                m_sink.Line(a, b, static_cast<double>(m_pixelWidth));
            else
                m_sink.Line(a, b, m_lineWidth);
        }
    }

    // The walk and the mapping run as two loops: the walk's one chain of additions keeps the
    // position in a register, and the points, mapped apart from it, do not wait on each other.
    // Point 0 is where the plan starts, then comes the end of every move in order; a line runs from
    // the point before its end to its end. A turn does not move, so the point before an F's end is
    // always where that F started.
    // Kept out of line, so that the loops have the registers to themselves.
    [[gnu::noinline]] std::size_t PlanLines(std::string_view block, bool drawing) {
        State state = m_state;
        m_points[0] = state.position;
        std::size_t moves = 0;
        std::size_t lines = 0;
        std::size_t k = 0;
        for (; k < block.size(); ++k) {
            const PlaneCommand command = PlaneStep(block[k], state.position, state.heading, m_cos, m_sin);
            if (command == PlaneCommand::kInvalid)
                break;
            std::uint16_t end = 0;  // point 0 is never drawable: no line
            if (command == PlaneCommand::kLine || command == PlaneCommand::kMove) {
                m_points[++moves] = state.position;
                if (command == PlaneCommand::kLine && drawing) {
                    end = static_cast<std::uint16_t>(moves);
                    m_lineEnds[lines++] = end;
                }
            }
            m_lineEnd[k] = end;
        }
        m_state = state;
        m_lineCount = lines;
        if (lines != 0)  // a plan without a line, as between brackets, maps nothing
            MapPoints(moves);
        return k;
    }

    // Maps the points onto the image; nothing that is not a finite number goes to the image, so a
    // line is drawable when both of its ends are finite.
    void MapPoints(std::size_t moves) {
        m_points[moves + 1] = m_points[moves];  // a partner for the last pair
        // A short plan, between brackets, is mapped point by point: the pairs' setup would outweigh it.
        if (moves >= kPairsFrom && MapPointPairs(moves))
            std::fill(m_drawable + 1, m_drawable + moves + 1, true);
        else
            MapEachPoint(moves);
    }

    // Two points at a time, without a branch; true when every point gave finite numbers inside the
    // 32-bit range, and so the same as one point at a time. The pixels are floored in a loop of
    // their own, once the range is known to hold every value.
    bool MapPointPairs(std::size_t moves) {
        const CImageMapping mapping = m_mapping;
        // Not a number as soon as one value is not finite; the least and the largest value.
        DoublePair poison{}, low{}, high{};
        for (std::size_t j = 0; j <= moves; j += 2) {
            DoublePair x, y;
            mapping.ToImageExactTwo(m_points[j], m_points[j + 1], x, y);
            poison += x * 0.0 + y * 0.0;
            if constexpr (!Sink::kPixelEnds) {
                m_exact[j] = __builtin_shufflevector(x, y, 0, 2);
                m_exact[j + 1] = __builtin_shufflevector(x, y, 1, 3);
            } else {
                x += 0.5;
                y += 0.5;
                const DoublePair lower = x < y ? x : y, higher = x > y ? x : y;
                low = lower < low ? lower : low;
                high = higher > high ? higher : high;
                m_exact[j] = x;  // both x + 0.5, then both y + 0.5
                m_exact[j + 1] = y;
            }
        }
        if (!(poison[0] == 0.0 && poison[1] == 0.0))
            return false;
        if constexpr (Sink::kPixelEnds) {
            const LaneMask inside = InsideLongRange(low) & InsideLongRange(high);
            if (!(inside[0] && inside[1]))
                return false;
            for (std::size_t j = 0; j <= moves; j += 2) {
                const IntPair px = FloorInside(m_exact[j]), py = FloorInside(m_exact[j + 1]);
                const auto pixels = __builtin_shufflevector(px, py, 0, 2, 1, 3);
                std::memcpy(&m_pixels[j], &pixels, sizeof pixels);
            }
        }
        return true;
    }

    // Maps one point onto the image; whether it may end a line (its numbers are finite).
    bool MapPoint(const CImageMapping& mapping, std::size_t j) {
        const DoublePair exact = mapping.ToImageExactPair(std::bit_cast<Vec2>(m_points[j]));
        if constexpr (!Sink::kPixelEnds) {
            m_exact[j] = exact;
            return Finite(exact);
        } else {
            return RoundToPixelPairFinite(exact, m_pixels[j]);  // and ToImage's pixel
        }
    }

    void MapEachPoint(std::size_t moves) {
        const CImageMapping mapping = m_mapping;
        bool finiteBefore = false;
        for (std::size_t j = 0; j <= moves; ++j) {
            const bool finite = MapPoint(mapping, j);
            m_drawable[j] = finiteBefore && finite;
            finiteBefore = finite;
        }
    }

    const CImageMapping& m_mapping;
    CBranchWidths m_widths;
    std::int32_t& m_depth;
    Sink m_sink;
    bool m_widthKnown = false;  // the three below belong to the last plan's width
    double m_lineWidth = 0.0;
    LONG m_pixelWidth = 0;
    bool m_widthFinite = false;
    DoublePair m_points[kPlanAhead + 2];   // the turtle's points, and a partner for the last pair
    DoublePair m_exact[kPlanAhead + 2];    // their exact image points, for a sink that takes them
    IntPair m_pixels[kPlanAhead + 2];      // their pixels, for a sink that takes pixels
    bool m_drawable[kPlanAhead + 1] = {};  // whether the line ending at a point is drawn; never 0
    std::uint16_t m_lineEnd[kPlanAhead];   // the point a command's line ends at, or 0 for none
    std::uint16_t m_lineEnds[kPlanAhead];  // the same of each line, in order
    std::size_t m_lineCount = 0;           // lines in the plan
};

// Walks `text` from `position` into a sink made of `sinkArguments`.
template <class Sink, class... SinkArguments>
bool DrawInto(std::string_view text, CBuildCheckpoint& task, const CImageMapping& mapping,
              const CLineStyle& style, Vec2 position, Vec2 heading, double turnCos, double turnSin,
              std::int32_t& depth, std::int32_t& count, SinkArguments&&... sinkArguments) {
    CPlaneTurtle::SavedStates saved;
    CPlaneDrawer<Sink> turtle(mapping, style, position, heading, turnCos, turnSin, saved, depth,
                              std::forward<SinkArguments>(sinkArguments)...);
    return WalkCommands(text, task, count, turtle);
}

}  // namespace

bool CLSystem2D::Draw(IImage* image, CBuildCheckpoint& task, const CImageMapping& mapping,
                      const CLineStyle& style) {
    m_nDepth = 0;
    m_nCount = 0;
    return DrawWalk(image, task, mapping, {0.0, 0.0}, StartHeading(), m_strCommands, style);
}

bool CLSystem2D::DrawWalk(IImage* image, CBuildCheckpoint& task, const CImageMapping& mapping, Vec2 position,
                          Vec2 heading, std::string_view text, const CLineStyle& style) {
    const auto walk = [&]<bool kAntialiased>() {
        typename CImageLineSink<kAntialiased>::OuterDraws outerDraws;
        return DrawInto<CImageLineSink<kAntialiased>>(text, task, mapping, style, position, heading,
                                                      m_dTurnCos, m_dTurnSin, m_nDepth, m_nCount, image,
                                                      style.colour, outerDraws);
    };
    return style.antialiased ? walk.template operator()<true>() : walk.template operator()<false>();
}

bool CLSystem2D::Draw(CLineTarget& target, CBuildCheckpoint& task, const CImageMapping& mapping,
                      const CLineStyle& style) {
    m_nDepth = 0;
    m_nCount = 0;
    const auto walk = [&]<bool kAntialiased>() {
        return DrawInto<CTargetLineSink<kAntialiased>>(m_strCommands, task, mapping, style, {0.0, 0.0},
                                                       StartHeading(), m_dTurnCos, m_dTurnSin, m_nDepth,
                                                       m_nCount, target);
    };
    return style.antialiased ? walk.template operator()<true>() : walk.template operator()<false>();
}
