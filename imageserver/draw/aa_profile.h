// The coverage profile of an antialiased line of width w: full coverage (peak) within r_in of the
// line, falling off linearly to 0 at r_out = r_in + 1.5, scanned o = floor(r_out sqrt 2) pixels to
// either side of the line's centre pixel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

struct SCoverageProfile {
    double rIn;
    double rOut;
    double peak;
    double slope;
    std::int64_t halfWidth;  // o

    // w must be finite and not negative. o is capped far above any image's extent, which leaves
    // every scan window inside an image as it is.
    // Inline: every line computes its own, which costs less than looking a kept one up.
    static SCoverageProfile ForWidth(double w) {
        constexpr double kSqrt2 = 1.4142135623730951;
        constexpr double kFallOff = 0.6666;                // not 2/3: the profile's own constant
        constexpr double kMaxHalfWidth = 1099511627776.0;  // 2^40
        SCoverageProfile p{};
        p.rIn = (w - 2.5 + 1.0) * 0.5;
        p.rOut = p.rIn + 1.5;
        p.peak = w >= 2.5 ? 1.0 : w * 0.4;
        p.slope = p.peak * kFallOff;
        // r_out >= 0.75, so truncation is the floor; capping before or after it is the same, as
        // the cap is a whole number.
        p.halfWidth = static_cast<std::int64_t>(std::min(p.rOut * kSqrt2, kMaxHalfWidth));
        return p;
    }

    // Coverage of a pixel at signed distance d from the line. Written without branches, as the
    // three zones alternate unpredictably along a scan window: beyond r_out the ramp's product is
    // not positive (slope >= 0), so the larger of it and 0 is the 0 of that zone.
    double Coverage(double d) const {
        const double a = std::fabs(d);
        const double outer = std::max(0.0, (rOut - a) * slope);
        return a < rIn ? peak : outer;
    }
};
