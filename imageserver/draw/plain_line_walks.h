// The walks of the plain lines (plain_lines.h) for any pixel target type: the one-pixel line and the
// square-pen line, each pixel written with the target's SetValue. Only the part of a line that
// reaches into the image is walked; the pixels are those of the whole walk.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imageserver/draw/line_walk.h"

namespace plain_lines {

// Writes value into the pixels of the walk's space (major a, minor b), clipped to the image's major
// extent A and minor extent B. It keeps its own copy of the target, so that the fields stay in
// registers while pixels are stored.
template <class Target>
class TSpanWriter {
  public:
    TSpanWriter(const Target& target, bool xMajor, std::int64_t extentA, std::int64_t extentB, int value)
        : m_target(target), m_xMajor(xMajor), m_A(extentA), m_B(extentB), m_value(value) {}

    // The rectangle aLo .. aHi x bLo .. bHi.
    void Fill(std::int64_t aLo, std::int64_t aHi, std::int64_t bLo, std::int64_t bHi) const {
        for (std::int64_t a = aLo; a <= aHi; ++a) MajorEdge(a, bLo, bHi);
    }

    // The pixels at major a, minor bLo .. bHi.
    void MajorEdge(std::int64_t a, std::int64_t bLo, std::int64_t bHi) const {
        if (a < 0 || a >= m_A)
            return;
        bLo = std::max<std::int64_t>(bLo, 0);
        bHi = std::min(bHi, m_B - 1);
        for (std::int64_t b = bLo; b <= bHi; ++b) Put(a, b);
    }

    // The pixels at minor b, major aLo .. aHi.
    void MinorEdge(std::int64_t b, std::int64_t aLo, std::int64_t aHi) const {
        if (b < 0 || b >= m_B)
            return;
        aLo = std::max<std::int64_t>(aLo, 0);
        aHi = std::min(aHi, m_A - 1);
        for (std::int64_t a = aLo; a <= aHi; ++a) Put(a, b);
    }

    // Fetches the pixels of the edge at major a, minor bLo .. bHi, clipped to the image: every
    // pixel of an edge along a column (each on its own row), the two ends of one along a row.
    // Always inlined, as TDepthPixels::Prefetch: a call to it alone would count as free of effects.
    [[gnu::always_inline]] void Prefetch(std::int64_t a, std::int64_t bLo, std::int64_t bHi) const {
        if (a < 0 || a >= m_A)
            return;
        bLo = std::max<std::int64_t>(bLo, 0);
        bHi = std::min(bHi, m_B - 1);
        if (bLo > bHi || bHi - bLo > kMaxFetchedEdge)
            return;
        if (m_xMajor) {
            for (std::int64_t b = bLo; b <= bHi; ++b) m_target.Prefetch(a, b);
        } else {
            m_target.Prefetch(bLo, a);
            m_target.Prefetch(bHi, a);
        }
    }

    void Put(std::int64_t a, std::int64_t b) const {
        if (m_xMajor)
            m_target.SetValue(static_cast<int>(a), static_cast<int>(b), m_value);
        else
            m_target.SetValue(static_cast<int>(b), static_cast<int>(a), m_value);
    }

  private:
    // Longer edges are written slowly enough without help.
    static constexpr std::int64_t kMaxFetchedEdge = 32;

    const Target m_target;
    bool m_xMajor;
    std::int64_t m_A, m_B;
    int m_value;
};

// Steps a second walk runs ahead of the one that writes, fetching the pixels it will reach.
constexpr std::int64_t kAhead = 8;

// Whether the squares x - f .. x + g, y - f .. y + g at both end points (and so at every point
// between) lie inside the width x height image.
inline bool BoxInside(int x1, int y1, int x2, int y2, std::int64_t f, std::int64_t g, int width, int height) {
    return std::int64_t{std::min(x1, x2)} - f >= 0 && std::int64_t{std::max(x1, x2)} + g < width &&
           std::int64_t{std::min(y1, y2)} - f >= 0 && std::int64_t{std::max(y1, y2)} + g < height;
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
    if (plain_lines::BoxInside(x1, y1, x2, y2, 0, 0, width, height) && walk.MajorLength() <= kShortWalk) {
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

template <class Target>
void WalkSquarePenLine(const Target& target, int x1, int y1, int x2, int y2, int penWidth, int value) {
    const int width = target.Width(), height = target.Height();
    if (width <= 0 || height <= 0 || penWidth < 2)
        return;
    // The square at (a, b) spans a - f .. a + g in both axes.
    const std::int64_t w = penWidth;
    const std::int64_t f = (w - 1) / 2;
    const std::int64_t g = w - 1 - f;
    // A level or plumb line (or a point) covers the rectangle of its squares with one value: it is
    // filled row by row, clipped to the image.
    if (x1 == x2 || y1 == y2) {
        const plain_lines::TSpanWriter<Target> rows(target, false, height, width, value);
        rows.Fill(std::max<std::int64_t>(std::min(y1, y2) - f, 0),
                  std::min<std::int64_t>(std::max(y1, y2) + g, height - 1),
                  std::int64_t{std::min(x1, x2)} - f, std::int64_t{std::max(x1, x2)} + g);
        return;
    }
    const CLineWalk walk(x1, y1, x2, y2);
    const bool xMajor = walk.IsXMajor();
    const std::int64_t A = xMajor ? width : height;
    const std::int64_t B = xMajor ? height : width;
    const plain_lines::TSpanWriter<Target> out(target, xMajor, A, B, value);
    const std::int64_t a1 = walk.StartMajor(), b1 = walk.StartMinor();
    out.Fill(a1 - f, a1 + g, b1 - f, b1 + g);
    const std::int64_t da = walk.MajorLength();
    if (da == 0)
        return;

    // Step j (1 .. da, the last one is the end point) adds the edge on the leading side of the major
    // axis, and, where the minor coordinate moves, the edge on the leading side of the minor axis.
    const int sa = walk.MajorSign(), sb = walk.MinorSign();
    const std::int64_t leadA = sa > 0 ? g : -f;
    const std::int64_t leadB = sb > 0 ? g : -f;

    // A short line whose squares all lie inside the image walks from its start, unclipped: finding
    // where a walk enters the image costs more than the few steps it saves.
    if (plain_lines::BoxInside(x1, y1, x2, y2, f, g, width, height) && da <= kShortWalk) {
        const CLineWalk stepper = walk;
        SWalkState s = walk.FirstStepState();
        for (std::int64_t j = 1; j <= da; ++j) {
            const bool minorStep = stepper.Step(s);
            out.MajorEdge(s.a + leadA, s.b - f, s.b + g);
            if (minorStep)
                out.MinorEdge(s.b + leadB, s.a - f, s.a + g);
            stepper.Advance(s);
        }
        return;
    }

    // Steps whose leading major edge lies inside the image, with the square reaching it in minor.
    const SStepRange inside = walk.StepsInside(1, da, -leadA, A - 1 - leadA, -g, B - 1 + f);
    if (!inside.IsEmpty()) {
        // Copies no outside call sees (see WalkOnePixelLine).
        const CLineWalk stepper = walk;
        const SWalkState entry = walk.StateAt(inside.first);
        SWalkState s = entry;
        // A second walk a few steps ahead fetches the leading edge the pen will reach there.
        using plain_lines::kAhead;
        SWalkState ahead = s;
        const auto fetchAhead = [&]() {
            stepper.Step(ahead);
            out.Prefetch(ahead.a + leadA, ahead.b - f, ahead.b + g);
            stepper.Advance(ahead);
        };
        for (std::int64_t k = 0; k < std::min(kAhead, inside.last - inside.first + 1); ++k) fetchAhead();
        for (std::int64_t j = inside.first; j <= inside.last; ++j) {
            if (j + kAhead <= inside.last)
                fetchAhead();
            const bool minorStep = stepper.Step(s);
            out.MajorEdge(s.a + leadA, s.b - f, s.b + g);
            if (minorStep)
                out.MinorEdge(s.b + leadB, s.a - f, s.a + g);
            stepper.Advance(s);
        }
    }

    // A square wider than the image keeps covering it after its leading major edge has left: there,
    // only the minor steps add pixels, at most one row each, so they are visited one minor step at a
    // time instead of walking every step.
    const std::int64_t firstBeyond = sa > 0 ? A - leadA - a1 : a1 + leadA + 1;
    const std::int64_t lastCovering = sa > 0 ? A - 1 + f - a1 : a1 + g;
    const std::int64_t jFrom = std::max<std::int64_t>(firstBeyond, 1);
    const std::int64_t jTo = std::min(lastCovering, da);
    if (jFrom > jTo)
        return;
    const std::int64_t nFrom = walk.MinorOffset(jFrom - 1) + 1;
    const std::int64_t nTo = walk.MinorOffset(jTo);
    // Minor offsets whose leading row lies inside the image: b1 + sb n + leadB in 0 .. B - 1.
    std::int64_t kLo = sb > 0 ? -leadB - b1 : b1 + leadB - (B - 1);
    std::int64_t kHi = sb > 0 ? B - 1 - leadB - b1 : b1 + leadB;
    kLo = std::max(kLo, nFrom);
    kHi = std::min(kHi, nTo);
    for (std::int64_t k = kLo; k <= kHi; ++k) {
        const std::int64_t j = walk.FirstStepWithOffset(k);
        const std::int64_t a = a1 + sa * j;
        out.MinorEdge(b1 + sb * k + leadB, a - f, a + g);
    }
}
