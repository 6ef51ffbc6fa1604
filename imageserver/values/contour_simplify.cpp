/*
 * Thins a list of outline points in two passes, each building a new list and swapping it in at the
 * end. Both keep the first and the last point and leave lists of fewer than three points as they
 * are.
 */
#include "imageserver/values/contour_simplify.h"

#include <cstdlib>

namespace {

bool IsCorner(const POINT& a, const POINT& b, const POINT& c) {
    return (std::abs(a.x - b.x) == 1 && std::abs(b.y - c.y) == 1) ||
           (std::abs(b.x - c.x) == 1 && std::abs(a.y - b.y) == 1);
}

POINT Step(const POINT& from, const POINT& to) {
    return {to.x - from.x, to.y - from.y};
}

}  // namespace

void RemoveContourCorners(std::vector<POINT>& points) {
    if (points.size() < 3)
        return;
    std::vector<POINT> kept;
    kept.reserve(points.size());
    kept.push_back(points[0]);
    POINT b = points[1];
    for (std::size_t j = 2; j < points.size(); ++j) {
        const POINT& c = points[j];
        // Compares with the last kept point: (0,0), (1,0), (1,1) drops (1,0) and leaves one
        // diagonal step.
        if (!IsCorner(kept.back(), b, c))
            kept.push_back(b);
        b = c;
    }
    kept.push_back(b);
    points.swap(kept);
}

void CollapseContourRuns(std::vector<POINT>& points) {
    if (points.size() < 3)
        return;
    const std::size_t n = points.size();
    std::vector<POINT> kept;
    kept.reserve(n);
    kept.push_back(points[0]);
    std::size_t p1 = 1;  // index of P1; P0 is kept.back()
    while (p1 + 1 < n) {
        const POINT step = Step(kept.back(), points[p1]);
        if (Step(points[p1], points[p1 + 1]) == step) {
            std::size_t end = p1 + 1;
            while (end + 1 < n && Step(points[end], points[end + 1]) == step) ++end;
            // For (0,0), (1,0), (2,0), (3,0), (3,1) the run ends at (3,0); the next step is then
            // measured from (0,0) as (3,0), differs from (0,1), and (3,0) is kept.
            p1 = end;  // the points between P0 and the run's end are dropped
        } else {
            kept.push_back(points[p1]);
            ++p1;
        }
    }
    kept.push_back(points[p1]);
    points.swap(kept);
}
