// The plain lines (plain_lines.h) for any pixel target type: the one-pixel line, walked pixel by pixel
// with the target's SetValue, and the square-pen line, filled as the shape of its squares with the
// target's RowFill. Only the part of a line that reaches into the image costs anything; the pixels are
// those of the whole walk.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imageserver/draw/line_walk.h"

namespace plain_lines {

// Steps a second walk runs ahead of the one that writes, fetching the pixels it will reach.
constexpr std::int64_t kAhead = 8;

// Whether both end points (and so every point between) lie inside the width x height image.
inline bool BothEndsInside(int x1, int y1, int x2, int y2, int width, int height) {
    return std::min(x1, x2) >= 0 && std::max(x1, x2) < width && std::min(y1, y2) >= 0 &&
           std::max(y1, y2) < height;
}

// Line y of the image from x = lo to hi, clipped to the image's width, through a target's RowFill.
template <class RowFill>
inline void FillClippedRow(const RowFill& fill, int width, std::int64_t y, std::int64_t lo, std::int64_t hi) {
    lo = std::max<std::int64_t>(lo, 0);
    hi = std::min<std::int64_t>(hi, width - 1);
    if (lo <= hi)
        fill(static_cast<int>(y), static_cast<int>(lo), static_cast<int>(hi));
}

// The minor coordinate of the walk at step j, for j that only grows: one step of the walk at a time.
class CMinorAtStep {
  public:
    CMinorAtStep(const CLineWalk& walk, std::int64_t j) : m_walk(walk), m_state(walk.StateAt(j)), m_step(j) {
        Take();
    }
    std::int64_t Minor() const { return m_minor; }
    void AdvanceTo(std::int64_t j) {
        while (m_step < j) {
            Take();
            ++m_step;
        }
    }

  private:
    // The minor coordinate of the step the state stands before, and the state of the next step.
    void Take() {
        m_walk.Step(m_state);
        m_minor = m_state.b;
        m_walk.Advance(m_state);
    }

    const CLineWalk& m_walk;
    SWalkState m_state;
    std::int64_t m_step;
    std::int64_t m_minor = 0;
};

// The union of the squares a - f .. a + g, b - f .. b + g at every step of the walk (a line that is
// neither level nor plumb), filled line by line of the image, clipped to it. On each line of the
// image the union is one span: the steps whose squares reach a line are consecutive, both coordinates
// move monotonically, and consecutive squares overlap. The span comes from the steps at its two ends,
// which move on by at most a step or an offset from one line to the next, so a line costs its span.
template <class Target>
void FillSquareUnion(const Target& target, const CLineWalk& walk, std::int64_t f, std::int64_t g, int value) {
    const std::int64_t height = target.Height();
    const int width = target.Width();
    const auto fill = target.RowFill(value);
    const std::int64_t da = walk.MajorLength(), db = walk.MinorLength();
    const std::int64_t a1 = walk.StartMajor(), b1 = walk.StartMinor();
    const int sa = walk.MajorSign(), sb = walk.MinorSign();
    // Image line y lies at distance t from the start along the axis the lines go down: y = start + sign t.
    // The squares that reach it belong to the steps whose coordinate on that axis lies in t - lower ..
    // t + upper, which are the lines from -upper to last + lower.
    const auto lines = [height](std::int64_t start, int sign, std::int64_t last, std::int64_t lower,
                                std::int64_t upper) {
        std::int64_t from = -upper, to = last + lower;
        from = std::max(from, sign > 0 ? -start : start - (height - 1));
        to = std::min(to, sign > 0 ? height - 1 - start : start);
        return SStepRange{from, to};
    };
    if (walk.IsXMajor()) {
        // Image lines are minor coordinates; the steps reaching one have the offsets nLo .. nEnd - 1.
        const std::int64_t lower = sb > 0 ? g : f, upper = sb > 0 ? f : g;
        const SStepRange t = lines(b1, sb, db, lower, upper);
        if (t.IsEmpty())
            return;
        std::int64_t nLo = std::clamp<std::int64_t>(t.first - lower, 0, db);
        std::int64_t nEnd = std::clamp<std::int64_t>(t.first + upper + 1, 1, db + 1);
        SOffsetSteps first = walk.OffsetStepsAt(nLo), beyond = walk.OffsetStepsAt(nEnd);
        for (std::int64_t k = t.first; k <= t.last; ++k) {
            for (; nLo < std::min(k - lower, db); ++nLo) first.Next();
            for (; nEnd < std::min(k + upper + 1, db + 1); ++nEnd) beyond.Next();
            const std::int64_t aFirst = a1 + sa * std::max<std::int64_t>(first.FirstStep(), 0);
            const std::int64_t aLast = a1 + sa * std::min(beyond.FirstStep() - 1, da);
            FillClippedRow(fill, width, b1 + sb * k, std::min(aFirst, aLast) - f,
                           std::max(aFirst, aLast) + g);
        }
        return;
    }
    // Image lines are major coordinates; the steps reaching one are jLo .. jHi.
    const std::int64_t lower = sa > 0 ? g : f, upper = sa > 0 ? f : g;
    const SStepRange t = lines(a1, sa, da, lower, upper);
    if (t.IsEmpty())
        return;
    CMinorAtStep first(walk, std::clamp<std::int64_t>(t.first - lower, 0, da));
    CMinorAtStep last(walk, std::clamp<std::int64_t>(t.first + upper, 0, da));
    for (std::int64_t k = t.first; k <= t.last; ++k) {
        first.AdvanceTo(std::clamp<std::int64_t>(k - lower, 0, da));
        last.AdvanceTo(std::clamp<std::int64_t>(k + upper, 0, da));
        const std::int64_t bFirst = first.Minor(), bLast = last.Minor();
        FillClippedRow(fill, width, a1 + sa * k, std::min(bFirst, bLast) - f, std::max(bFirst, bLast) + g);
    }
}

}  // namespace plain_lines

// Lines of at most this many steps inside the image are walked from their start, without the
// fetching ahead that pays only on longer ones.
constexpr std::int64_t kShortWalk = 16;

template <class Target>
void WalkOnePixelLine(const Target& target, int x1, int y1, int x2, int y2, int value) {
    const CLineWalk walk(x1, y1, x2, y2);
    const int width = target.Width(), height = target.Height();
    if (walk.MajorLength() == 0 || width <= 0 || height <= 0)
        return;
    const bool xMajor = walk.IsXMajor();
    const std::int64_t A = xMajor ? width : height;
    const std::int64_t B = xMajor ? height : width;

    // The loop works on copies that no call outside sees, so their fields stay in registers while
    // pixels are stored (a byte store could otherwise change anything whose address got out).
    const Target px = target;
    const CLineWalk stepper = walk;
    // One step of the walk and the pixel it reaches.
    const auto putStep = [&](SWalkState& state) {
        stepper.Step(state);
        if (xMajor)
            px.SetValue(static_cast<int>(state.a), static_cast<int>(state.b), value);
        else
            px.SetValue(static_cast<int>(state.b), static_cast<int>(state.a), value);
        stepper.Advance(state);
    };
    if (plain_lines::BothEndsInside(x1, y1, x2, y2, width, height) && walk.MajorLength() <= kShortWalk) {
        SWalkState s = walk.StartState();
        for (std::int64_t k = 0; k < walk.MajorLength(); ++k) putStep(s);
        return;
    }
    const SStepRange steps = walk.StepsInside(0, walk.MajorLength() - 1, 0, A - 1, 0, B - 1);
    if (steps.IsEmpty())
        return;
    const SWalkState entry = walk.StateAt(steps.first);
    SWalkState s = entry;
    const std::int64_t count = steps.last - steps.first + 1;
    // Each minor step moves to another row: a second walk a few steps ahead fetches the pixels
    // before they are written.
    using plain_lines::kAhead;
    SWalkState ahead = s;
    const std::int64_t lead = std::min(kAhead, count);
    const auto fetchAhead = [&]() {
        stepper.Step(ahead);
        if (xMajor)
            px.Prefetch(ahead.a, ahead.b);
        else
            px.Prefetch(ahead.b, ahead.a);
        stepper.Advance(ahead);
    };
    for (std::int64_t k = 0; k < lead; ++k) fetchAhead();
    for (std::int64_t k = 0; k < count; ++k) {
        if (k + kAhead < count)
            fetchAhead();
        putStep(s);
    }
}

// The square pen's line as the shape its squares make, one span per line of the image. Walking it
// step by step would write an edge of the square per step, and the whole square at the start: as a
// shape, every pixel is written once, along the rows it is stored in.
template <class Target>
void WalkSquarePenLine(const Target& target, int x1, int y1, int x2, int y2, int penWidth, int value) {
    const int width = target.Width(), height = target.Height();
    if (width <= 0 || height <= 0 || penWidth < 2)
        return;
    // The square at (a, b) spans a - f .. a + g in both axes.
    const std::int64_t w = penWidth;
    const std::int64_t f = (w - 1) / 2;
    const std::int64_t g = w - 1 - f;
    // A level or plumb line (or a point) covers the rectangle of its squares.
    if (x1 == x2 || y1 == y2) {
        const auto fill = target.RowFill(value);
        const std::int64_t yLast = std::min<std::int64_t>(std::max(y1, y2) + g, height - 1);
        for (std::int64_t y = std::max<std::int64_t>(std::min(y1, y2) - f, 0); y <= yLast; ++y) {
            plain_lines::FillClippedRow(fill, width, y, std::int64_t{std::min(x1, x2)} - f,
                                        std::int64_t{std::max(x1, x2)} + g);
        }
        return;
    }
    plain_lines::FillSquareUnion(target, CLineWalk(x1, y1, x2, y2), f, g, value);
}
