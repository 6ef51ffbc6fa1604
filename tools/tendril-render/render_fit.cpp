/*
 * Resizes a pair of sides in place by one shared factor, so 400 x 100 fitted into 200 becomes 200
 * x 50.
 */
#include "tools/tendril-render/render_fit.h"

#include <algorithm>
#include <cmath>

void FitIntoSquare(LONG& width, LONG& height, int side) {
    const double w = std::max<LONG>(width, 1);
    const double h = std::max<LONG>(height, 1);
    const double scale = side / std::max(w, h);
    width = std::max<LONG>(1, static_cast<LONG>(std::lround(w * scale)));
    height = std::max<LONG>(1, static_cast<LONG>(std::lround(h * scale)));
}
