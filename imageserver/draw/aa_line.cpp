#include "imageserver/draw/aa_line.h"

#include <cmath>
#include <utility>

#include "imageserver/draw/aa_line_scan.h"

namespace aa_line {

namespace {
constexpr double kFlatNormal = 4.440892098500626e-16;  // 2^-51
}  // namespace

bool SScanPlan::Make(int width, int height, double x1, double y1, double x2, double y2, double w,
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

void BlendPixel(IImageValues& values, int width, int height, int x, int y, COLORREF clr, double k) {
    if (x < 0 || x >= width || y < 0 || y >= height)
        return;
    aa_line::BlendInside(values, x, y, aa_line::SPlainBlend{clr}, k);
}

void DrawAntialiasedLine(const CPixelTarget& target, double x1, double y1, double x2, double y2, double w,
                         COLORREF clr) {
    aa_line::SScanPlan plan;
    if (aa_line::SScanPlan::Make(target.Width(), target.Height(), x1, y1, x2, y2, w, &plan))
        ScanAntialiasedLine(target, plan, aa_line::SPlainBlend{clr});
}
