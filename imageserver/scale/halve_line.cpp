#include "imageserver/scale/halve_line.h"

#include <immintrin.h>

#include "support/processor_features.h"

namespace {

// (x + y) div 2 for every byte, without leaving the byte: (x and y) + (x xor y) div 2.
__attribute__((target("avx2"))) inline __m256i HalfSums(__m256i x, __m256i y) {
    const __m256i low7 = _mm256_set1_epi8(0x7F);
    return _mm256_add_epi8(_mm256_and_si256(x, y),
                           _mm256_and_si256(_mm256_srli_epi16(_mm256_xor_si256(x, y), 1), low7));
}

// 16 bytes at p in the low half, 16 bytes at p + 18 in the high half.
__attribute__((target("avx2"))) inline __m256i LoadPair(const BYTE* p) {
    return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(p + 18), reinterpret_cast<const __m128i*>(p));
}

// Bytes 0-2, 6-8 and 12-14 of each 128-bit half: the first pixel of each of its three pixel pairs.
__attribute__((target("avx2"))) inline __m256i FirstPixelsOfPairs() {
    return _mm256_setr_epi8(0, 1, 2, 6, 7, 8, 12, 13, 14, -1, -1, -1, -1, -1, -1, -1,  //
                            0, 1, 2, 6, 7, 8, 12, 13, 14, -1, -1, -1, -1, -1, -1, -1);
}

// The nine result bytes gathered in each 128-bit half of `picked`, stored at `to` and 9 bytes on, the
// second store rewriting the first one's tail.
__attribute__((target("avx2"))) inline void StoreSixPixels(BYTE* to, __m256i picked) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm256_castsi256_si128(picked));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 9), _mm256_extracti128_si256(picked, 1));
}

// Six result pixels a step. Each 128-bit half holds the line values of 16 source bytes, whose
// bytes 0-2, 6-8 and 12-14 start three pixel pairs; one shuffle gathers those nine result bytes,
// and the two halves are stored 9 bytes apart, the second store rewriting the first one's tail.
__attribute__((target("avx2"))) std::size_t HalveLineAvx2(const BYTE* a, const BYTE* b, BYTE* to,
                                                          std::size_t pixels, const BYTE* nextA,
                                                          const BYTE* nextB) {
    const __m256i pick = FirstPixelsOfPairs();
    std::size_t k = 0;
    // The loads reach source byte 6k + 36, the stores result byte 3k + 25: both inside the lines
    // while k + 9 <= pixels.
    for (; k + 9 <= pixels; k += 6) {
        const BYTE* pa = a + 6 * k;
        const BYTE* pb = b + 6 * k;
        if (nextA != nullptr) {
            // Only a hint, never a read: the next lines are asked of memory as these are worked.
            __builtin_prefetch(nextA + 6 * k);
            __builtin_prefetch(nextB + 6 * k);
        }
        const __m256i up = HalfSums(LoadPair(pa), LoadPair(pa + 3));
        const __m256i down = HalfSums(LoadPair(pb), LoadPair(pb + 3));
        StoreSixPixels(to + 3 * k, _mm256_shuffle_epi8(HalfSums(up, down), pick));
    }
    return k;
}

// Six result pixels a step, as in HalveLineAvx2 but of one line and without the sums.
__attribute__((target("avx2"))) std::size_t PickEverySecondAvx2(const BYTE* from, BYTE* to,
                                                                std::size_t pixels, std::size_t sourcePixels,
                                                                const BYTE* next) {
    const __m256i pick = FirstPixelsOfPairs();
    std::size_t k = 0;
    // The loads reach source byte 6k + 33, the stores result byte 3k + 24.
    for (; k + 9 <= pixels && 6 * k + 34 <= 3 * sourcePixels; k += 6) {
        if (next != nullptr)
            __builtin_prefetch(next + 6 * k);
        StoreSixPixels(to + 3 * k, _mm256_shuffle_epi8(LoadPair(from + 6 * k), pick));
    }
    return k;
}

}  // namespace

std::size_t PickEverySecondPixelWide(const BYTE* from, BYTE* to, std::size_t pixels, std::size_t sourcePixels,
                                     const BYTE* next) {
    return ProcessorHasAvx2() ? PickEverySecondAvx2(from, to, pixels, sourcePixels, next) : 0;
}

std::size_t HalveLineWide(const BYTE* a, const BYTE* b, BYTE* to, std::size_t pixels, const BYTE* nextA,
                          const BYTE* nextB) {
    return ProcessorHasAvx2() ? HalveLineAvx2(a, b, to, pixels, nextA, nextB) : 0;
}
