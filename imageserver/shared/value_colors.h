// Conversions between values and colours for the depth of a held image: 1 bit by brightness (white
// for 1; 1 when R + G + B > 382), 4 and 8 bits through the colour table and the nearest palette
// entry, 15 and 16 bits by shifting (5-5-5, 5-6-5; the low bits are not filled), 24 and 32 bits by
// byte order (value 0x00RRGGBB against COLORREF 0x00BBGGRR).
#pragma once

#include "imageserver/core/dib_state.h"

// The colour of value at a depth that needs no colour table (1, 15, 16, 24, 32).
template <int kDepth>
inline COLORREF ValueToColorOf(int value) {
    const auto v = static_cast<std::uint32_t>(value);
    if constexpr (kDepth == 1) {
        return v != 0 ? RGB(255, 255, 255) : 0;
    } else if constexpr (kDepth == 15) {
        return ((v >> 7) & 0xF8) | (((v >> 2) & 0xF8) << 8) | (((v << 3) & 0xF8) << 16);
    } else if constexpr (kDepth == 16) {
        return ((v >> 8) & 0xF8) | (((v >> 3) & 0xFC) << 8) | (((v << 3) & 0xF8) << 16);
    } else {
        // 0x??RRGGBB reversed is 0xBBGGRR??: red, green and blue in COLORREF order, shifted up by one.
        static_assert(kDepth == 24 || kDepth == 32);
        return __builtin_bswap32(v) >> 8;
    }
}

// The value of clr at a depth that needs no palette (1, 15, 16, 24, 32).
template <int kDepth>
inline int ColorToValueOf(COLORREF clr) {
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    if constexpr (kDepth == 24 || kDepth == 32) {
        // The same byte reversal the other way; the top byte of clr falls off.
        return static_cast<int>(__builtin_bswap32(clr) >> 8);
    } else if constexpr (kDepth == 1) {
        return r + g + b > 382 ? 1 : 0;
    } else if constexpr (kDepth == 15) {
        return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
    } else {
        static_assert(kDepth == 16);
        return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    }
}

// The colour of a palette index; false (and black) for an index outside the colour table.
inline bool IndexToColor(const CDibState& state, int value, COLORREF* clr) {
    const auto v = static_cast<std::uint32_t>(value);
    if (v >= state.TableEntries()) {
        *clr = 0;
        return false;
    }
    const RGBQUAD& q = state.ColorTable()[v];
    *clr = RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    return true;
}

// The palette index nearest to clr (4 and 8 bits).
int ColorToIndex(CDibState& state, COLORREF clr);

// The colour of value; false (and black) for a palette index outside the colour table.
inline bool ValueToColor(const CDibState& state, int value, COLORREF* clr) {
    switch (state.Depth()) {
        case 1:
            *clr = ValueToColorOf<1>(value);
            return true;
        case 4:
        case 8:
            return IndexToColor(state, value, clr);
        case 15:
            *clr = ValueToColorOf<15>(value);
            return true;
        case 16:
            *clr = ValueToColorOf<16>(value);
            return true;
        default:  // 24 and 32
            *clr = ValueToColorOf<24>(value);
            return true;
    }
}

// The value of clr.
inline int ColorToValue(CDibState& state, COLORREF clr) {
    switch (state.Depth()) {
        case 1:
            return ColorToValueOf<1>(clr);
        case 4:
        case 8:
            return ColorToIndex(state, clr);
        case 15:
            return ColorToValueOf<15>(clr);
        case 16:
            return ColorToValueOf<16>(clr);
        default:  // 24 and 32
            return ColorToValueOf<24>(clr);
    }
}
