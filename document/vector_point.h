// A point of a vector picture, kept in whole hundredths of a pixel: what the SVG's numbers hold, and
// what every vector format is given, so that all of them draw the very same lines.
#pragma once

#include <cstdint>

struct VectorPoint {
    std::int64_t x = 0;  // hundredths of a pixel
    std::int64_t y = 0;
    friend bool operator==(const VectorPoint&, const VectorPoint&) = default;
};
