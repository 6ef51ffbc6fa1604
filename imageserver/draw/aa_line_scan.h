// The scan of the antialiased line (aa_line.h) for any pixel target type: every pixel of each
// column's window read with the target's GetColor and written back blended with SetColor. The blend
// is a parameter, so that a caller can bring one for its processor; each gives the same colours.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imageserver/draw/aa_scan_plan.h"
#include "platform/types.h"

namespace aa_line {

inline int BlendChannel(int old, int target, double k) {
    return (old + FloorSmall((target - old) * k)) & 0xFF;
}

// Each channel of old moved by floor((target - old) k). Coverage 0 keeps old (floor of a zero
// product) and coverage 1 gives clr (floor of a whole difference), with no case of their own.
inline COLORREF BlendColor(COLORREF old, COLORREF clr, double k) {
    const int r = BlendChannel(GetRValue(old), GetRValue(clr), k);
    const int g = BlendChannel(GetGValue(old), GetGValue(clr), k);
    const int b = BlendChannel(GetBValue(old), GetBValue(clr), k);
    return static_cast<COLORREF>(r | (g << 8) | (b << 16));
}

// The blend channel by channel, for any processor.
struct SPlainBlend {
    COLORREF clr;
    COLORREF operator()(COLORREF old, double k) const { return BlendColor(old, clr, k); }
};

// The blend of one pixel known to lie inside the image.
template <class Target, class Blend>
inline void BlendInside(Target& target, int x, int y, const Blend& blend, double k) {
    COLORREF old = 0;
    target.GetColor(&old, x, y);
    target.SetColor(x, y, blend(old, k));
}

// The window of a narrow level line (plan.level, 2 o + 1 at most kLevelWindow pixels), the same
// in every column: nx and m are zeros, so each column's centre is floor(b), which is floor(y1), and
// its distances differ at most in the sign of a zero, which the coverage drops with it.
constexpr std::int64_t kLevelWindow = 8;
struct SLevelWindow {
    std::int64_t jFrom;      // the window's first pixel
    std::int64_t jLo, jHi;   // the pixels to visit (none when jLo > jHi)
    double k[kLevelWindow];  // the coverage of pixel jFrom + n
};

// The level window jFrom .. jTo with its coverages. Where an uncovered pixel is kept as it is
// (kKeepsUncovered), only the span from the first covered pixel to the last is visited: an
// uncovered one inside it would be written back unchanged.
template <bool kKeepsUncovered>
inline SLevelWindow LevelWindow(const SScanPlan& p, std::int64_t jFrom, std::int64_t jTo) {
    SLevelWindow w{jFrom, jFrom, jTo, {}};
    const double di = static_cast<double>(p.iFrom) * p.nx;
    std::int64_t jLo = jTo + 1, jHi = jTo;
    double jd = static_cast<double>(jFrom);
    for (std::int64_t j = jFrom; j <= jTo; ++j, jd += 1.0) {
        const double k = p.profile.Coverage(di + jd * p.ny - p.c);
        w.k[j - jFrom] = k;
        if (k != 0.0) {
            jLo = std::min(jLo, j);
            jHi = j;
        }
    }
    if constexpr (kKeepsUncovered) {
        w.jLo = jLo;
        w.jHi = jHi;
    }
    return w;
}

// The columns of the plan; kSteep as plan.steep.
template <bool kSteep, class Target, class Blend>
inline void ScanColumns(const Target& target, const SScanPlan& plan, const Blend& blend) {
    // The loop works on copies that no call outside sees, so they stay in registers while pixels
    // are stored (a byte store could otherwise change anything whose address got out).
    const Target px = target;
    const SScanPlan p = plan;
    const auto centreAt = [&](std::int64_t i) { return FloorToInt(p.m * static_cast<double>(i) + p.b); };
    // The scan window of column i around its centre, inside the image.
    const auto windowFrom = [&](std::int64_t centre) { return std::max<std::int64_t>(centre - p.o, 0); };
    const auto windowTo = [&](std::int64_t centre) { return std::min(centre + p.o, p.extentMinor - 1); };

    // Fetches the window of column i (inside the image) ahead of its use: on a steep line each
    // column is another row. Always inlined, as TDepthPixels::Prefetch.
    const auto fetchColumn = [&](std::int64_t i, std::int64_t centre) __attribute__((always_inline)) {
        const std::int64_t nFrom = windowFrom(centre), nTo = windowTo(centre);
        if constexpr (kSteep) {
            if (nFrom <= nTo) {
                px.Prefetch(nFrom, i);
                px.Prefetch(nTo, i);
            }
        } else {
            for (std::int64_t j = nFrom; j <= nTo; ++j) px.Prefetch(i, j);
        }
    };
    // The first columns are asked for all at once, every later one a few columns ahead. A line of
    // a column or two is read at once anyway: asking costs it more than it saves.
    constexpr std::int64_t kAhead = 8;
    constexpr std::int64_t kFewestFetched = 3;
    std::int64_t centre = p.firstCentre;
    if (p.iTo - p.iFrom >= kFewestFetched) {
        fetchColumn(p.iFrom, centre);
        for (std::int64_t i = p.iFrom + 1; i < std::min(p.iFrom + kAhead, p.iTo); ++i)
            fetchColumn(i, centreAt(i));
    }
    // The pixel at major i, minor j.
    const auto blendAt = [&](std::int64_t i, std::int64_t j, double k) {
        if constexpr (kSteep)
            BlendInside(px, static_cast<int>(j), static_cast<int>(i), blend, k);
        else
            BlendInside(px, static_cast<int>(i), static_cast<int>(j), blend, k);
    };
    if (p.level && 2 * p.o + 1 <= kLevelWindow) {
        const SLevelWindow w =
            LevelWindow<Target::kUncoveredKeepsPixel>(p, windowFrom(centre), windowTo(centre));
        for (std::int64_t i = p.iFrom; i < p.iTo; ++i) {
            if (i + kAhead < p.iTo)
                fetchColumn(i + kAhead, centre);
            for (std::int64_t j = w.jLo; j <= w.jHi; ++j) blendAt(i, j, w.k[j - w.jFrom]);
        }
        return;
    }
    for (std::int64_t i = p.iFrom; i < p.iTo; ++i) {
        const std::int64_t jFrom = windowFrom(centre), jTo = windowTo(centre);
        if (i + kAhead < p.iTo)
            fetchColumn(i + kAhead, centreAt(i + kAhead));
        const double di = static_cast<double>(i) * p.nx;
        // j counted as a double too: whole numbers this small are exact, so d is the same.
        double jd = static_cast<double>(jFrom);
        for (std::int64_t j = jFrom; j <= jTo; ++j, jd += 1.0) {
            const double k = p.profile.Coverage(di + jd * p.ny - p.c);
            // No coverage moves no channel: where writing the colour read back keeps the pixel as
            // it is, the pixel is left alone.
            if constexpr (Target::kUncoveredKeepsPixel) {
                if (k == 0.0)
                    continue;
            }
            blendAt(i, j, k);
        }
        centre = centreAt(i + 1);
    }
}

}  // namespace aa_line

template <class Target, class Blend>
inline void ScanAntialiasedLine(const Target& target, const aa_line::SScanPlan& plan, const Blend& blend) {
    if (plan.steep)
        aa_line::ScanColumns<true>(target, plan, blend);
    else
        aa_line::ScanColumns<false>(target, plan, blend);
}
