// The one rule for the geometry of a device-independent bitmap with a 40-byte header, as the image
// server stores it and as picture files and the clipboard write it: which headers describe a bitmap
// held here, and where its table and rows lie. The sizes are computed from the header's geometry
// (never from its image-size field) in 64 bits, so that no header, however large its fields,
// overflows on the way.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"

// Bytes of one stored row: ((width x bits + 31) / 32) x 4. Width is taken as not negative.
constexpr std::uint64_t DibStride(std::int64_t width, int bitCount) {
    const std::int64_t w = width < 0 ? 0 : width;
    return ((static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(bitCount) + 31) / 32) * 4;
}

// Entries of the colour table of a 1-, 4- or 8-bit header: the colours-used field, or 2^bits when it
// is 0. 0 for every other bit count: above 8 bits the colours-used field reserves no table.
constexpr std::uint64_t DibTableEntries(const BITMAPINFOHEADER& h) {
    if (h.biBitCount != 1 && h.biBitCount != 4 && h.biBitCount != 8)
        return 0;
    return h.biClrUsed != 0 ? h.biClrUsed : (std::uint64_t{1} << h.biBitCount);
}

// Bytes between the 40-byte header and the rows: the table (4 per entry) for 1, 4 and 8 bits, the
// three masks for 16 and 32 bits with bit fields, none otherwise.
constexpr std::uint64_t DibTableBytes(const BITMAPINFOHEADER& h) {
    if (h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8)
        return 4 * DibTableEntries(h);
    if ((h.biBitCount == 16 || h.biBitCount == 32) && h.biCompression == BI_BITFIELDS)
        return 12;
    return 0;
}

// Bytes of all rows of a bottom-up bitmap.
constexpr std::uint64_t DibRowsBytes(const BITMAPINFOHEADER& h) {
    const std::int64_t height = h.biHeight < 0 ? 0 : h.biHeight;
    return DibStride(h.biWidth, h.biBitCount) * static_cast<std::uint64_t>(height);
}

// Bytes of a packed block: header, table or masks, rows.
constexpr std::uint64_t DibPackedBytes(const BITMAPINFOHEADER& h) {
    return sizeof(BITMAPINFOHEADER) + DibTableBytes(h) + DibRowsBytes(h);
}

// A header of a bitmap held here: bit count 1, 4, 8, 16, 24 or 32; compression none, bit fields (16
// and 32 bits), RLE8 (8 bits) or RLE4 (4 bits, both decoded when a bitmap is handed in); rows stored
// bottom-up. E_INVALIDARG for a negative width, E_NOTIMPL for everything not listed (top-down rows
// among them). The header size field is not looked at.
HRESULT CheckInfoHeader(const BITMAPINFOHEADER& header);
