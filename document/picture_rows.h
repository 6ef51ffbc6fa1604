// The rows of a 24- or 32-bit packed bitmap as a picture file lists them: from the top row down, blue,
// green and red first in each pixel.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/bitmap.h"

struct SPictureRows {
    const BYTE* top = nullptr;  // the top row's first pixel
    std::ptrdiff_t step = 0;    // from one row to the row below it (negative for bottom-up rows)
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;  // 3 or 4

    const BYTE* Row(int y) const { return top + step * y; }
};

// Nothing for other depths, compressed rows, a header that is not 40 bytes or an empty picture.
std::optional<SPictureRows> PictureRowsOf(const BITMAPINFO* packed);
