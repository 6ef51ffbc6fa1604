// The colours of a picture that has at most 256 of them, and every pixel as its index into them: line
// art stored this way is a third of its red-green-blue size or less before it is even compressed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "document/picture_rows.h"

struct SIndexedPicture {
    std::vector<std::array<BYTE, 3>> colours;  // red, green, blue, in the order the pixels first use them
    std::vector<std::uint8_t> indices;         // one per pixel, rows from the top down
};

// Nothing when the picture has more than 256 colours.
std::optional<SIndexedPicture> IndexPictureColours(const SPictureRows& picture);
