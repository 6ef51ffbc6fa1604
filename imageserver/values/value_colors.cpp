/*
 * Converts between stored values and colours by the depth of the image. Direct depths are pure bit
 * arithmetic, while 4 and 8 bits look values up in the colour table and search for the nearest
 * entry on the way back. That search uses the palette object if its indices fit a pixel, and
 * otherwise a copy of the colour table.
 */
#include "imageserver/values/value_colors.h"

#include <algorithm>

namespace {

// Indices a pixel of the image can hold: 2, 16 or 256.
std::uint32_t StorableIndices(const CDibState& state) {
    return 1u << state.BitCount();
}

// The nearest colour table entry among those a pixel can hold, for a paletted image without palette
// object or with more entries than its pixels can index.
int NearestTableEntry(const CDibState& state, COLORREF clr) {
    // The result must fit both the table and a pixel, so a 4-bit image with 256 entries searches
    // the first 16; 256 also bounds the local array.
    const std::uint32_t count = std::min({state.TableEntries(), StorableIndices(state), 256u});
    PALETTEENTRY entries[256];
    for (std::uint32_t k = 0; k < count; ++k) {
        const RGBQUAD& q = state.ColorTable()[k];
        // Copied by field because RGBQUAD starts with blue and PALETTEENTRY with red.
        entries[k] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    return static_cast<int>(NearestPaletteEntry(entries, count, clr));
}

}  // namespace

bool ValueToColor(const CDibState& state, int value, COLORREF* clr) {
    // A negative value becomes a very large one, so the table check below rejects it too.
    const auto v = static_cast<std::uint32_t>(value);
    switch (state.Depth()) {
        case 1:
            *clr = v != 0 ? RGB(255, 255, 255) : 0;
            return true;
        case 4:
        case 8: {
            if (v >= state.TableEntries()) {
                *clr = 0;
                return false;
            }
            const RGBQUAD& q = state.ColorTable()[v];
            *clr = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
            return true;
        }
        case 15:
            *clr = RGB(static_cast<BYTE>(((v >> 10) & 31) << 3), static_cast<BYTE>(((v >> 5) & 31) << 3),
                       static_cast<BYTE>((v & 31) << 3));
            return true;
        // White does not come back in full: 0xFFFF gives 248, 252, 248.
        case 16:
            *clr = RGB(static_cast<BYTE>(((v >> 11) & 31) << 3), static_cast<BYTE>(((v >> 5) & 63) << 2),
                       static_cast<BYTE>((v & 31) << 3));
            return true;
        default:  // 24 and 32
            *clr = RGB(static_cast<BYTE>(v >> 16), static_cast<BYTE>(v >> 8), static_cast<BYTE>(v));
            return true;
    }
}

int ColorToValue(CDibState& state, COLORREF clr) {
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    switch (state.Depth()) {
        case 1:
            // Grey 127 sums to 381 and gives 0; grey 128 sums to 384 and gives 1.
            return r + g + b > 382 ? 1 : 0;
        case 4:
        case 8:
            // A larger palette could return index 200 for a 4-bit image, which storing would cut
            // to 8.
            if (CImagePalette* palette = state.Palette();
                palette && palette->Count() <= StorableIndices(state))
                return static_cast<int>(palette->NearestIndex(clr));
            return NearestTableEntry(state, clr);
        case 15:
            return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        case 16:
            return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        default:  // 24 and 32
            return b | (g << 8) | (r << 16);
    }
}
