/*
 * Steps along the whole length of a line, however far outside the image it runs, and tests each
 * pixel against the grid's bounds just before writing it. One-pixel and square-pen lines share one
 * integer walk and differ in what they plot at each point. Antialiased lines run their own column
 * loop and blend by distance from the line.
 */
#include "tests/imageserver/draw/reference_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>

#include "imageserver/draw/aa_line.h"

namespace {

using Plot = std::function<void(std::int64_t, std::int64_t)>;

// Every point of the one-pixel walk; with the end point too when withEnd.
void Walk(std::int64_t x, std::int64_t y, std::int64_t x2, std::int64_t y2, bool withEnd, const Plot& plot) {
    const std::int64_t dx = std::abs(x2 - x), dy = std::abs(y2 - y);
    const int sx = x2 < x ? -1 : 1, sy = y2 < y ? -1 : 1;
    if (dx >= dy) {
        // The error starts at -dx, and y moves once it is above zero. From (2,3) to (9,6), dx is 7
        // and dy 3, so e runs -7, -1, 5, -3 and y first steps at x = 4.
        std::int64_t e = -dx;
        while (x != x2) {
            if (e > 0) {
                y += sy;
                e += 2 * (dy - dx);
            } else {
                e += 2 * dy;
            }
            plot(x, y);
            x += sx;
        }
    } else {
        std::int64_t e = -dy;
        while (y != y2) {
            if (e > 0) {
                x += sx;
                e += 2 * (dx - dy);
            } else {
                e += 2 * dx;
            }
            plot(x, y);
            y += sy;
        }
    }
    if (withEnd)
        plot(x2, y2);
}

// Clips while the coordinates are still 64-bit; narrowing first could wrap a far point into the
// image.
void Put(CValueGrid& grid, std::int64_t x, std::int64_t y, int value) {
    if (x >= 0 && x < grid.Width() && y >= 0 && y < grid.Height())
        grid.SetValue(static_cast<int>(x), static_cast<int>(y), value);
}

}  // namespace

void ReferenceOnePixelLine(CValueGrid& grid, int x1, int y1, int x2, int y2, int value) {
    Walk(x1, y1, x2, y2, false, [&](std::int64_t x, std::int64_t y) { Put(grid, x, y, value); });
}

void ReferenceSquarePenLine(CValueGrid& grid, int x1, int y1, int x2, int y2, int penWidth, int value) {
    // A 4-wide pen gets f = 1 and covers -1 to +2 around the point.
    const std::int64_t f = (penWidth - 1) / 2;
    Walk(x1, y1, x2, y2, true, [&](std::int64_t x, std::int64_t y) {
        // Rows and columns of the square beyond the image are skipped without visiting each pixel.
        const std::int64_t yLo = std::max<std::int64_t>(y - f, -1),
                           yHi = std::min<std::int64_t>(y - f + penWidth, grid.Height());
        const std::int64_t xLo = std::max<std::int64_t>(x - f, -1),
                           xHi = std::min<std::int64_t>(x - f + penWidth, grid.Width());
        for (std::int64_t py = yLo; py < yHi; ++py)
            for (std::int64_t px = xLo; px < xHi; ++px) Put(grid, px, py, value);
    });
}

void ReferenceAntialiasedLine(CValueGrid& grid, double x1, double y1, double x2, double y2, double w,
                              COLORREF clr) {
    // At w = 2.5 full strength ends at distance 0.5 and the ink at 2.0; at w = 1 rIn is -0.25, so
    // the peak of 0.4 is never reached.
    const double rIn = (w - 2.5 + 1.0) * 0.5, rOut = rIn + 1.5;
    const double peak = w >= 2.5 ? 1.0 : w * 0.4, slope = peak * 0.6666;
    // At 45 degrees a perpendicular distance spans the square root of 2 times as much along the
    // column.
    const std::int64_t o = static_cast<std::int64_t>(std::floor(rOut * 1.4142135623730951));
    const bool steep = std::fabs(y2 - y1) > std::fabs(x2 - x1);
    if (steep)
        std::swap(x1, y1), std::swap(x2, y2);
    if (x1 > x2)
        std::swap(x1, x2), std::swap(y1, y2);
    const double dx = x2 - x1, dy = y2 - y1;
    const double cross = dx * y1 - dy * x1;
    // The normal's sign is picked so that c comes out non-negative.
    double nx = cross >= 0 ? -dy : dy, ny = cross >= 0 ? dx : -dx;
    const double len = std::hypot(nx, ny);
    nx /= len, ny /= len;
    const double c = nx * x1 + ny * y1;
    // Coinciding end points give 0/0 above, and the negated test catches that NaN too.
    if (!(std::fabs(ny) > 4.440892098500626e-16))
        return;
    const double m = -nx / ny;
    // hypot(1, m) equals 1/|ny|, so b is c/ny, the line's intercept.
    const double b = (ny < 0 ? -1.0 : 1.0) * c * std::hypot(1.0, m);
    std::int64_t i = static_cast<std::int64_t>(std::floor(x1));
    std::int64_t centre = static_cast<std::int64_t>(std::floor(y1));
    const std::int64_t end = static_cast<std::int64_t>(std::floor(x2)) + (w > 2.5 ? 2 : 2 - o);
    while (i < end) {
        for (std::int64_t j = centre - o; j <= centre + o; ++j) {
            const double d = i * nx + j * ny - c;
            const double a = std::fabs(d);
            const double k = a > rOut ? 0.0 : a < rIn ? peak : (rOut - a) * slope;
            const std::int64_t px = steep ? j : i, py = steep ? i : j;
            if (px >= 0 && px < grid.Width() && py >= 0 && py < grid.Height())
                BlendPixel(grid, grid.Width(), grid.Height(), static_cast<int>(px), static_cast<int>(py), clr,
                           k);
        }
        ++i;
        centre = static_cast<std::int64_t>(std::floor(m * i + b));
    }
}
