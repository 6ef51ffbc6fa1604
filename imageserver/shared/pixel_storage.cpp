#include "imageserver/shared/pixel_storage.h"

#include <immintrin.h>

#include <algorithm>

#include "support/processor_features.h"

namespace {

// Four 24-bit values as the three little-endian words that hold their twelve bytes.
void PackFour24(BYTE* out, const int* values) {
    const auto v0 = static_cast<std::uint32_t>(values[0]) & 0xFFFFFF;
    const auto v1 = static_cast<std::uint32_t>(values[1]) & 0xFFFFFF;
    const auto v2 = static_cast<std::uint32_t>(values[2]) & 0xFFFFFF;
    const auto v3 = static_cast<std::uint32_t>(values[3]);
    const std::uint32_t words[3] = {v0 | (v1 << 24), (v1 >> 8) | (v2 << 16), (v2 >> 16) | (v3 << 8)};
    std::memcpy(out, words, sizeof(words));
}

// Sixteen values at a time: each group of four loses its top bytes in one shuffle, and the four
// groups of twelve bytes are joined into three stores of sixteen. Returns the values stored.
__attribute__((target("ssse3"))) int StoreRun24Ssse3(BYTE* out, const int* values, int count) {
    const __m128i pack = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int k = 0;
    for (; k + 16 <= count; k += 16, out += 48) {
        const __m128i* in = reinterpret_cast<const __m128i*>(values + k);
        const __m128i p0 = _mm_shuffle_epi8(_mm_loadu_si128(in), pack);
        const __m128i p1 = _mm_shuffle_epi8(_mm_loadu_si128(in + 1), pack);
        const __m128i p2 = _mm_shuffle_epi8(_mm_loadu_si128(in + 2), pack);
        const __m128i p3 = _mm_shuffle_epi8(_mm_loadu_si128(in + 3), pack);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_or_si128(p0, _mm_slli_si128(p1, 12)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16),
                         _mm_or_si128(_mm_srli_si128(p1, 4), _mm_slli_si128(p2, 8)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32),
                         _mm_or_si128(_mm_srli_si128(p2, 8), _mm_slli_si128(p3, 4)));
    }
    return k;
}

const bool kHasSsse3 = ProcessorHasSsse3();

void StoreRun24(BYTE* row, int xStart, const int* values, int count) {
    BYTE* out = row + 3 * static_cast<std::size_t>(xStart);
    int k = 0;
    if (kHasSsse3) {
        // A few values one by one first, so that every sixteen-byte store lies within one cache
        // line: value k starts at out + 3k, and 3 x 11 = 1 (mod 16).
        const int head =
            std::min(count, static_cast<int>(((16 - reinterpret_cast<std::uintptr_t>(out) % 16) * 11) % 16));
        for (; k < head; ++k) StoreValueOf<24>(out, k, values[k]);
        k += StoreRun24Ssse3(out + 3 * static_cast<std::size_t>(k), values + k, count - k);
    }
    for (; k + 4 <= count; k += 4) PackFour24(out + 3 * static_cast<std::size_t>(k), values + k);
    for (; k < count; ++k) StoreValueOf<24>(row, xStart + k, values[k]);
}

template <int kBitCount>
void StoreRunOf(BYTE* row, int xStart, const int* values, int count) {
    for (int k = 0; k < count; ++k) StoreValueOf<kBitCount>(row, xStart + k, values[k]);
}

}  // namespace

void StoreValueRun(BYTE* row, int bitCount, int xStart, const int* values, int count) {
    if (count <= 0)
        return;
    switch (bitCount) {
        case 1:
            return StoreRunOf<1>(row, xStart, values, count);
        case 4:
            return StoreRunOf<4>(row, xStart, values, count);
        case 8:
            return StoreRunOf<8>(row, xStart, values, count);
        case 16:
            return StoreRunOf<16>(row, xStart, values, count);
        case 24:
            return StoreRun24(row, xStart, values, count);
        case 32:
            std::memcpy(row + 4 * static_cast<std::size_t>(xStart), values,
                        4 * static_cast<std::size_t>(count));
            return;
        default:
            return;
    }
}
