// The scan of the antialiased line (aa_line.h) for any pixel target type: every pixel of each
// column's window read with the target's GetColor and written back blended with SetColor.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "imageserver/draw/aa_profile.h"
#include "platform/types.h"

namespace aa_line {

constexpr double kFlatNormal = 4.440892098500626e-16;  // 2^-51

// floor(v) for |v| < 2^31, exactly as the library's floor, without its call.
inline int FloorSmall(double v) {
    const int t = static_cast<int>(v);
    return t - (static_cast<double>(t) > v ? 1 : 0);
}

// floor(v) for |v| < 2^62.
inline std::int64_t FloorToInt(double v) {
    const auto t = static_cast<std::int64_t>(v);
    return t - (static_cast<double>(t) > v ? 1 : 0);
}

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

// The blend of one pixel known to lie inside the image.
template <class Target>
inline void BlendInside(Target& target, int x, int y, COLORREF clr, double k) {
    COLORREF old = 0;
    target.GetColor(&old, x, y);
    target.SetColor(x, y, BlendColor(old, clr, k));
}

}  // namespace aa_line

template <class Target>
void ScanAntialiasedLine(const Target& target, double x1, double y1, double x2, double y2, double w,
                         COLORREF clr) {
    using aa_line::FloorToInt;
    const int width = target.Width(), height = target.Height();
    if (width <= 0 || height <= 0)
        return;
    const SCoverageProfile profile = SCoverageProfile::ForWidth(w);
    const std::int64_t o = profile.halfWidth;

    // Work with x as the major axis; a steep line is drawn in the swapped space.
    const bool steep = std::fabs(y2 - y1) > std::fabs(x2 - x1);
    if (steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t extentMajor = steep ? height : width;
    const std::int64_t extentMinor = steep ? width : height;

    // The unit normal pointing away from the origin's side, and the line as N . X = c.
    const double dx = x2 - x1, dy = y2 - y1;
    const double cross = dx * y1 - dy * x1;
    double nx = cross >= 0 ? -dy : dy;
    double ny = cross >= 0 ? dx : -dx;
    const double length = std::hypot(nx, ny);
    nx = nx / length;
    ny = ny / length;
    const double c = nx * x1 + ny * y1;
    // Only coinciding end points leave no usable slope (|ny| >= 1/sqrt 2 otherwise).
    if (!(std::fabs(ny) > aa_line::kFlatNormal))
        return;
    const double m = -nx / ny;
    const double s = ny < 0 ? -1.0 : 1.0;
    const double b = s * c * std::hypot(1.0, m);

    const std::int64_t first = FloorToInt(x1);
    const std::int64_t end = w > 2.5 ? FloorToInt(x2) + 2 : FloorToInt(x2) - o + 2;
    const std::int64_t iFrom = std::max<std::int64_t>(first, 0);
    const std::int64_t iTo = std::min(end, extentMajor);
    const auto centreAt = [&](std::int64_t i) { return FloorToInt(m * static_cast<double>(i) + b); };
    // The scan window of column i around its centre, inside the image.
    const auto windowFrom = [&](std::int64_t centre) { return std::max<std::int64_t>(centre - o, 0); };
    const auto windowTo = [&](std::int64_t centre) { return std::min(centre + o, extentMinor - 1); };

    // The first column scans around the start point, every later one around the line.
    std::int64_t centre = iFrom == first ? FloorToInt(y1) : centreAt(iFrom);
    for (std::int64_t i = iFrom; i < iTo; ++i) {
        const std::int64_t jFrom = windowFrom(centre), jTo = windowTo(centre);
        // Fetch the window a few columns ahead: on a steep line each column is another row.
        constexpr std::int64_t kAhead = 8;
        if (i + kAhead < iTo) {
            const std::int64_t next = centreAt(i + kAhead);
            const std::int64_t nFrom = windowFrom(next), nTo = windowTo(next);
            if (steep) {
                if (nFrom <= nTo) {
                    target.Prefetch(nFrom, i + kAhead);
                    target.Prefetch(nTo, i + kAhead);
                }
            } else {
                for (std::int64_t j = nFrom; j <= nTo; ++j) target.Prefetch(i + kAhead, j);
            }
        }
        const double di = static_cast<double>(i) * nx;
        for (std::int64_t j = jFrom; j <= jTo; ++j) {
            const double d = di + static_cast<double>(j) * ny - c;
            const double k = profile.Coverage(d);
            if (steep)
                aa_line::BlendInside(target, static_cast<int>(j), static_cast<int>(i), clr, k);
            else
                aa_line::BlendInside(target, static_cast<int>(i), static_cast<int>(j), clr, k);
        }
        centre = centreAt(i + 1);
    }
}
