// A stored 3- or 4-byte pixel's colour as 0xRRGGBB, as the PNG writer counts and indexes colours.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/types.h"

// The pixel's colour as 0xRRGGBB.
inline std::uint32_t PixelColour(const BYTE* pixel) {
    return (std::uint32_t{pixel[2]} << 16) | (std::uint32_t{pixel[1]} << 8) | pixel[0];
}

// The same for a pixel followed by at least one more byte of its row: one load of four bytes.
inline std::uint32_t PixelColourWithin(const BYTE* pixel) {
    std::uint32_t word;
    std::memcpy(&word, pixel, sizeof word);
    return word & 0xFFFFFFu;  // blue, green, red from the lowest byte up: little-endian
}
