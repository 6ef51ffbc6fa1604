#include "imageserver/scale/rotate_bytes.h"

#include <algorithm>
#include <cstring>

#include "imageserver/core/dib_state.h"

namespace {

constexpr int kTile = 32;

// Pixel `column` of each of the count lines, one after the other into `to`. A 3-byte pixel moves as
// four bytes where a fourth can be read (the source pixel is not the last of its line, `spare`) and
// written (the next pixel overwrites it); the moves stay within both lines.
template <int Bytes>
inline void CopyColumn(BYTE* to, const BYTE* const* from, int count, std::size_t column, bool spare) {
    if constexpr (Bytes == 3) {
        if (spare) {
            int x = 0;
            for (; x + 1 < count; ++x) std::memcpy(to + 3 * static_cast<std::size_t>(x), from[x] + column, 4);
            std::memcpy(to + 3 * static_cast<std::size_t>(x), from[x] + column, 3);
            return;
        }
    }
    for (int x = 0; x < count; ++x)
        std::memcpy(to + static_cast<std::size_t>(x) * Bytes, from[x] + column, Bytes);
}

// Tile by tile, so that both the lines read and the lines written stay in the cache: a tile's source
// lines are looked up once, and each result line of the tile takes one column of them.
template <int Bytes>
void Rotate(const CDibState& src, const CDibState& dst, bool clockwise) {
    const int w = src.Width(), h = src.Height();  // dst is h x w
    const BYTE* from[kTile];
    for (int tx = 0; tx < h; tx += kTile) {
        const int xEnd = std::min(tx + kTile, h);
        for (int x = tx; x < xEnd; ++x) from[x - tx] = src.Line(clockwise ? h - 1 - x : x);
        for (int ty = 0; ty < w; ty += kTile) {
            const int yEnd = std::min(ty + kTile, w);
            for (int y = ty; y < yEnd; ++y) {
                BYTE* to = dst.Line(y) + static_cast<std::size_t>(tx) * Bytes;
                const std::size_t column = static_cast<std::size_t>(clockwise ? y : w - 1 - y) * Bytes;
                CopyColumn<Bytes>(to, from, xEnd - tx, column, clockwise ? y + 1 < w : y > 0);
            }
        }
    }
}

}  // namespace

bool CanRotateStoredPixels(const CDibState& src, const CDibState& dst) {
    const int bits = src.BitCount();
    return !src.IsEmpty() && !dst.IsEmpty() && bits == dst.BitCount() &&
           (bits == 8 || bits == 16 || bits == 24 || bits == 32) && dst.Width() == src.Height() &&
           dst.Height() == src.Width();
}

void RotateStoredPixels(const CDibState& src, const CDibState& dst, bool clockwise) {
    switch (src.BitCount()) {
        case 8:
            Rotate<1>(src, dst, clockwise);
            break;
        case 16:
            Rotate<2>(src, dst, clockwise);
            break;
        case 24:
            Rotate<3>(src, dst, clockwise);
            break;
        default:
            Rotate<4>(src, dst, clockwise);
            break;
    }
}
