// The bitmap geometry of platform/bitmap_geometry.h, and the size the server's block limit is checked
// against.
#pragma once

#include <cstdint>

#include "platform/bitmap_geometry.h"

// Bytes of a packed block with a zero width or height counted as one: what the size limit is checked
// against, so that an image without pixels but with 2^31 rows or columns, which operations still walk
// row by row or column by column, is refused like the block it would be with one pixel across.
constexpr std::uint64_t DibLimitBytes(const BITMAPINFOHEADER& h) {
    const std::int64_t width = h.biWidth < 1 ? 1 : h.biWidth;
    const std::int64_t height = h.biHeight < 1 ? 1 : h.biHeight;
    return sizeof(BITMAPINFOHEADER) + DibTableBytes(h) +
           DibStride(width, h.biBitCount) * static_cast<std::uint64_t>(height);
}
