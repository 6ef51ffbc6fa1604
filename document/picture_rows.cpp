/*
 * Checks a bitmap header and turns its two row orders into one description, a top row and a signed
 * step, so that readers walk downwards without knowing how the rows are stored.
 */
#include "document/picture_rows.h"

#include <cstdint>

#include "platform/bitmap_geometry.h"

std::optional<SPictureRows> PictureRowsOf(const BITMAPINFO* packed) {
    if (packed == nullptr)
        return {};
    const BITMAPINFOHEADER& header = packed->bmiHeader;
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB ||
        (header.biBitCount != 24 && header.biBitCount != 32) || header.biWidth <= 0 || header.biHeight == 0) {
        return {};
    }
    const bool bottomUp = header.biHeight > 0;
    // Widened before the sign changes, since -(-2147483648) does not fit in 32 bits; that height
    // is then refused below.
    const std::int64_t height = bottomUp ? header.biHeight : -static_cast<std::int64_t>(header.biHeight);
    if (height > INT32_MAX)
        return {};
    const auto stride = static_cast<std::ptrdiff_t>(DibStride(header.biWidth, header.biBitCount));
    // The rows follow the header (and a table, which 24 and 32 bits never have, whatever colours
    // used says), where the image server keeps them.
    const BYTE* rows =
        reinterpret_cast<const BYTE*>(packed) + sizeof(BITMAPINFOHEADER) + DibTableBytes(header);
    SPictureRows picture;
    picture.width = header.biWidth;
    picture.height = static_cast<int>(height);
    picture.bytesPerPixel = header.biBitCount / 8;
    // Bottom-up rows store the top row last: with 3 rows of 16 bytes top is at offset 32 and the
    // step is -16, so Row(2) is back at offset 0.
    picture.top = bottomUp ? rows + stride * (height - 1) : rows;
    picture.step = bottomUp ? -stride : stride;
    return picture;
}
