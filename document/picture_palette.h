// The colours of a picture that has at most 256 of them: line art stored as indices into them is a
// third of its red-green-blue size or less before it is even compressed.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "document/colour_index_table.h"
#include "document/picture_rows.h"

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

// Every colour of the picture, indexed in the order the rows from the top first use them; nothing
// when it has more than 256.
std::optional<CColourIndexTable> PictureColours(const SPictureRows& picture);
