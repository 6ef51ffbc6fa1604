/*
 * Copies the pixels of a nearest-pixel resize as plain bytes from row to row, following a
 * ready-made map, for callers that have found both images to be 24-bit.
 */
#include "imageserver/scale/resize_stored.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "imageserver/core/dib_state.h"
#include "imageserver/scale/halve_line.h"

namespace {

// Whether result column k is source column 2k all along (the mapping starts at column 0): a halving
// of the width.
bool ColumnsStepByTwo(const std::vector<int>& columns) {
    // The widths alone do not decide this. Shrinking 6 columns to 3 maps to 0, 2, 4 when the
    // height does not grow, but to 0, 3, 5 when it does.
    for (std::size_t k = 1; k < columns.size(); ++k) {
        if (columns[k] != 2 * static_cast<int>(k))
            return false;
    }
    return true;
}

}  // namespace

bool BothStored24(const CDibState& src, const CDibState& dst) {
    return !src.IsEmpty() && !dst.IsEmpty() && src.BitCount() == 24 && dst.BitCount() == 24;
}

void ResizeNearestStored(const CDibState& src, const CDibState& dst, const orv::ResizeMapping& map) {
    const int width = dst.Width(), height = dst.Height();
    const std::size_t bytes = 3 * static_cast<std::size_t>(width);
    const bool everySecond = width > 0 && ColumnsStepByTwo(map.columns);
    for (int t = height - 1; t >= 0; --t) {
        const int s = map.lines[static_cast<std::size_t>(t)];
        BYTE* to = dst.Line(t);
        // Equal map entries are neighbours, and going from the last line to the first means line t
        // + 1 is already complete when it is copied.
        if (t + 1 < height && map.lines[static_cast<std::size_t>(t) + 1] == s) {
            std::memcpy(to, dst.Line(t + 1), bytes);
            continue;
        }
        const BYTE* from = src.Line(s);
        const int lastColumn = src.Width() - 1;
        int k = 0;
        if (everySecond) {
            const BYTE* next = t > 0 ? src.Line(map.lines[static_cast<std::size_t>(t) - 1]) : nullptr;
            k = static_cast<int>(PickEverySecondPixelWide(from, to, static_cast<std::size_t>(width),
                                                          static_cast<std::size_t>(src.Width()), next));
        }
        // Goes on where the vector routine stopped, or from column 0 when it wrote nothing.
        for (; k < width; ++k) {
            const int column = map.columns[static_cast<std::size_t>(k)];
            const BYTE* p = from + 3 * static_cast<std::size_t>(column);
            // A four-byte move needs a further pixel in both lines. In a result 3 pixels wide,
            // pixel 0 writes bytes 0 to 3 and pixel 1 rewrites byte 3; the last pixel moves
            // exactly three bytes.
            if (k + 1 < width && column < lastColumn) {
                // Four bytes at once; the fourth is overwritten by the next pixel.
                std::uint32_t pixel;
                std::memcpy(&pixel, p, 4);
                std::memcpy(to + 3 * static_cast<std::size_t>(k), &pixel, 4);
            } else {
                std::memcpy(to + 3 * static_cast<std::size_t>(k), p, 3);
            }
        }
    }
}
