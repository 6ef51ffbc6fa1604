/*
 * Clears the padding of a packed block, copying the block only if some padding byte is not zero.
 * The header is first reduced to a row layout limited to the bytes given; the check and the
 * clearing both walk that layout, so they touch the same bytes.
 */
#include "document/row_padding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/bitmap_geometry.h"

namespace {

struct RowLayout {
    std::size_t first = 0;   // offset of the first row in the block
    std::size_t stride = 0;  // bytes per stored row
    std::size_t used = 0;    // bytes of a row that hold pixels
    std::size_t rows = 0;
};

// The rows of an uncompressed block that lie wholly inside its bytes; none for anything else.
RowLayout LayoutOf(const BITMAPINFOHEADER& h, std::size_t bytes) {
    RowLayout layout;
    // Other compressions have no fixed row length, so they get the empty layout, whose used and
    // stride are both 0.
    if (h.biSize != sizeof(BITMAPINFOHEADER) ||
        (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS))
        return layout;
    const std::uint64_t bits = h.biBitCount;
    const std::uint64_t width = static_cast<std::uint64_t>(std::max<std::int64_t>(h.biWidth, 0));
    const std::uint64_t first = sizeof(BITMAPINFOHEADER) + DibTableBytes(h);
    const std::uint64_t stride = DibStride(h.biWidth, h.biBitCount);
    if (stride == 0 || first > bytes)
        return layout;
    const std::uint64_t height = static_cast<std::uint64_t>(std::abs(std::int64_t{h.biHeight}));
    layout.first = static_cast<std::size_t>(first);
    layout.stride = static_cast<std::size_t>(stride);
    // Rounded up to whole bytes, so a partly filled last byte counts as used: 5 pixels of 24 bits
    // use 15 bytes of a 16-byte row, 10 pixels of 1 bit use 2 of 4.
    layout.used = static_cast<std::size_t>((width * bits + 7) / 8);
    // The header's height is not relied on: if the block ends early, only the rows that fit are
    // counted.
    layout.rows = static_cast<std::size_t>(std::min<std::uint64_t>(height, (bytes - first) / stride));
    return layout;
}

bool PaddingIsZero(const char* block, const RowLayout& layout) {
    for (std::size_t y = 0; y < layout.rows; ++y) {
        const char* row = block + layout.first + y * layout.stride;
        if (std::any_of(row + layout.used, row + layout.stride, [](char c) { return c != 0; }))
            return false;
    }
    return true;
}

}  // namespace

std::string_view WithZeroRowPadding(const BITMAPINFO* packed, std::size_t bytes, std::string& copy) {
    const auto* block = reinterpret_cast<const char*>(packed);
    const RowLayout layout = LayoutOf(packed->bmiHeader, bytes);
    // Equal sizes mean rows without padding or the empty layout; either way there is nothing to
    // clear.
    if (layout.used == layout.stride || PaddingIsZero(block, layout))
        return std::string_view(block, bytes);
    copy.assign(block, bytes);
    for (std::size_t y = 0; y < layout.rows; ++y)
        std::memset(copy.data() + layout.first + y * layout.stride + layout.used, 0,
                    layout.stride - layout.used);
    // The view points into the caller's string, which must stay alive and unchanged while the view
    // is in use.
    return copy;
}
