#include "imageserver/shared/value_colors.h"

#include <algorithm>

namespace {

// Indices a pixel of the image can hold: 2, 16 or 256.
std::uint32_t StorableIndices(const CDibState& state) {
    return 1u << state.BitCount();
}

// The nearest colour table entry among those a pixel can hold, for a paletted image without palette
// object or with more entries than its pixels can index.
int NearestTableEntry(const CDibState& state, COLORREF clr) {
    const std::uint32_t count = std::min({state.TableEntries(), StorableIndices(state), 256u});
    PALETTEENTRY entries[256];
    for (std::uint32_t k = 0; k < count; ++k) {
        const RGBQUAD& q = state.ColorTable()[k];
        entries[k] = {q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    return static_cast<int>(NearestPaletteEntry(entries, count, clr));
}

}  // namespace

int ColorToIndex(CDibState& state, COLORREF clr) {
    if (CImagePalette* palette = state.Palette(); palette && palette->Count() <= StorableIndices(state))
        return static_cast<int>(palette->NearestIndex(clr));
    return NearestTableEntry(state, clr);
}
