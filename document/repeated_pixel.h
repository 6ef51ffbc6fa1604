// Whether a row's next sixteen 3-byte pixels all have one colour, told at once: line art is mostly long
// runs of one colour, which need no look pixel by pixel.
#pragma once

#include <emmintrin.h>

#include "platform/types.h"

inline constexpr int kAlikePixels = 16;

// Whether the kAlikePixels 3-byte pixels at `pixel` all have the colour of the first; reads the three
// bytes of the pixel after them too, which must lie within the row.
inline bool SixteenPixelsAlike(const BYTE* pixel) {
    const auto load = [](const BYTE* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); };
    // Byte k against byte k + 3, for k up to 44: each pixel against the next.
    const __m128i front = _mm_and_si128(_mm_cmpeq_epi8(load(pixel), load(pixel + 3)),
                                        _mm_cmpeq_epi8(load(pixel + 16), load(pixel + 19)));
    const int back = _mm_movemask_epi8(_mm_cmpeq_epi8(load(pixel + 32), load(pixel + 35)));
    return _mm_movemask_epi8(front) == 0xFFFF && (back & 0x1FFF) == 0x1FFF;
}
