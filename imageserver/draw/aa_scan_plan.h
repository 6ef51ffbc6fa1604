// The plan of an antialiased line (aa_line.h): the line as the scan sees it, in the space where
// its major axis is x, and the columns inside the image. Inline, so that a scan compiled for one
// processor plans its line in the same function.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "imageserver/draw/aa_profile.h"

namespace aa_line {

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

constexpr double kFlatNormal = 4.440892098500626e-16;  // 2^-51

// What the scan needs of a line: computed once per call.
struct SScanPlan {
    bool steep;        // y is the major axis; the scan runs in the swapped space
    bool level;        // the line runs along its major axis: nx and m are zeros
    double nx, ny, c;  // the line as N . X = c, N the unit normal
    double m, b;       // the line's minor coordinate at major i: m i + b
    SCoverageProfile profile;
    std::int64_t o;            // scan half-width (profile.halfWidth)
    std::int64_t iFrom, iTo;   // the columns scanned inside the image: iFrom .. iTo - 1
    std::int64_t firstCentre;  // the centre of column iFrom
    std::int64_t extentMinor;  // the image's extent across the columns

    // The plan for the line from (x1, y1) to (x2, y2) of width w on an image of width x height;
    // false when the scan touches no pixel.
    static bool Make(int width, int height, double x1, double y1, double x2, double y2, double w,
                     SScanPlan* plan);
};

inline bool SScanPlan::Make(int width, int height, double x1, double y1, double x2, double y2, double w,
                            SScanPlan* plan) {
    if (width <= 0 || height <= 0)
        return false;
    SScanPlan& p = *plan;
    p.profile = SCoverageProfile::ForWidth(w);
    p.o = p.profile.halfWidth;

    // Work with x as the major axis; a steep line is drawn in the swapped space.
    p.steep = std::fabs(y2 - y1) > std::fabs(x2 - x1);
    if (p.steep) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t extentMajor = p.steep ? height : width;
    p.extentMinor = p.steep ? width : height;

    // The unit normal pointing away from the origin's side, and the line as N . X = c.
    const double dx = x2 - x1, dy = y2 - y1;
    const double cross = dx * y1 - dy * x1;
    double nx = cross >= 0 ? -dy : dy;
    double ny = cross >= 0 ? dx : -dx;
    // A line along the major axis (as most of a turtle's lines are) has the normal (nx, +-1)
    // exactly, nx a zero: hypot(0, y) is |y| and hypot(1, 0) is 1, and a division by +-1 is the
    // product with it. Its plan is the same without the roots and the divisions.
    const bool level = dy == 0.0 && dx != 0.0 && std::isfinite(dx);
    p.level = level;
    if (level) {
        p.nx = nx;
        p.ny = ny < 0 ? -1.0 : 1.0;
    } else {
        const double length = std::hypot(nx, ny);
        p.nx = nx / length;
        p.ny = ny / length;
    }
    p.c = p.nx * x1 + p.ny * y1;
    // Only coinciding end points leave no usable slope (|ny| >= 1/sqrt 2 otherwise).
    if (!(std::fabs(p.ny) > kFlatNormal))
        return false;
    const double s = p.ny < 0 ? -1.0 : 1.0;
    if (level) {
        p.m = -p.nx * p.ny;
        p.b = s * p.c;
    } else {
        p.m = -p.nx / p.ny;
        p.b = s * p.c * std::hypot(1.0, p.m);
    }

    const std::int64_t first = FloorToInt(x1);
    const std::int64_t end = w > 2.5 ? FloorToInt(x2) + 2 : FloorToInt(x2) - p.o + 2;
    p.iFrom = std::max<std::int64_t>(first, 0);
    p.iTo = std::min(end, extentMajor);
    // The first column scans around the start point, every later one around the line.
    p.firstCentre = p.iFrom == first ? FloorToInt(y1) : FloorToInt(p.m * static_cast<double>(p.iFrom) + p.b);
    return p.iFrom < p.iTo;
}

}  // namespace aa_line
