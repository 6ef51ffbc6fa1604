// The blend of the antialiased line with the three channels side by side in one vector (AVX2): the
// same products, floors and sums as aa_line::BlendColor, so the same colours. Use it only where the
// processor has AVX2, from code compiled for it.
#pragma once

#include <immintrin.h>

#include "platform/types.h"

namespace aa_line {

struct SWideBlend {
    __m128i target;  // red, green, blue, 0 as 32-bit lanes

    __attribute__((target("avx2"))) static SWideBlend For(COLORREF clr) {
        return {_mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(clr & 0xFFFFFF)))};
    }

    __attribute__((target("avx2"))) COLORREF operator()(COLORREF old, double k) const {
        const __m128i from = _mm_cvtepu8_epi32(_mm_cvtsi32_si128(static_cast<int>(old & 0xFFFFFF)));
        const __m256d moves =
            _mm256_mul_pd(_mm256_cvtepi32_pd(_mm_sub_epi32(target, from)), _mm256_set1_pd(k));
        // The floor is a whole number below 2^31 in size: its conversion is exact.
        const __m128i to = _mm_add_epi32(from, _mm256_cvttpd_epi32(_mm256_floor_pd(moves)));
        // The low byte of each lane: the channel masked to 8 bits.
        const __m128i bytes =
            _mm_shuffle_epi8(to, _mm_setr_epi8(0, 4, 8, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1));
        return static_cast<COLORREF>(_mm_cvtsi128_si32(bytes));
    }
};

}  // namespace aa_line
