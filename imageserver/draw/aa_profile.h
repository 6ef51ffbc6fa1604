// The coverage profile of an antialiased line of width w: full coverage (peak) within r_in of the
// line, falling off linearly to 0 at r_out = r_in + 1.5, scanned o = floor(r_out sqrt 2) pixels to
// either side of the line's centre pixel.
#pragma once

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
    double Coverage(double d) const {
        const double a = d < 0 ? -d : d;
        if (a > rOut)
            return 0.0;
        if (a < rIn)
            return peak;
        return (rOut - a) * slope;
    }
};
