/*
 * Turns a line's width into the radii, peak, slope and scan reach from which the coverage of each
 * pixel is computed.
 */
#include "imageserver/draw/aa_profile.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kFallOff = 0.6666;                // not 2/3: the profile's own constant
constexpr double kMaxHalfWidth = 1099511627776.0;  // 2^40
}  // namespace

SCoverageProfile SCoverageProfile::ForWidth(double w) {
    SCoverageProfile p{};
    p.rIn = (w - 2.5 + 1.0) * 0.5;
    p.rOut = p.rIn + 1.5;
    p.peak = w >= 2.5 ? 1.0 : w * 0.4;
    p.slope = p.peak * kFallOff;
    // For w = 1, rOut is 1.25, and 1.25 * 1.414 floors to 1 pixel.
    p.halfWidth = static_cast<std::int64_t>(std::min(std::floor(p.rOut * kSqrt2), kMaxHalfWidth));
    return p;
}
