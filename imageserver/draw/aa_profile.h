// The coverage profile of an antialiased line of width w: full coverage (peak) within r_in of the
// line, falling off linearly to 0 at r_out = r_in + 1.5, scanned o = floor(r_out sqrt 2) pixels to
// either side of the line's centre pixel.
#pragma once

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
    static SCoverageProfile ForWidth(double w);

    // Coverage of a pixel at signed distance d from the line.
    // Written as selections rather than branches: the three zones alternate unpredictably along a
    // scan window.
    double Coverage(double d) const {
        const double a = std::fabs(d);
        const double ramp = (rOut - a) * slope;
        const double outer = a > rOut ? 0.0 : ramp;
        return a < rIn ? peak : outer;
    }
};
