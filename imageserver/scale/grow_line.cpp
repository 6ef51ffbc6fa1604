#include "imageserver/scale/grow_line.h"

#include <immintrin.h>

#include "support/processor_features.h"

namespace {

// One window of 16 source bytes per 8 result bytes: the shuffle pairs each result byte's left and
// right source bytes, the pairs widen to 16 bits, and one multiply-add per pair weighs them.
__attribute__((target("avx2"))) void GrowAcrossAvx2(const BYTE* padded, const CGrowColumns& columns,
                                                    std::int32_t* out) {
    const std::size_t chunks = columns.Chunks();
    for (std::size_t n = 0; n < chunks; ++n) {
        const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i*>(padded + columns.Base(n)));
        const __m128i pairs =
            _mm_shuffle_epi8(window, _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns.Shuffle(n))));
        const __m256i weights = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.Weights(n)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 8 * n),
                            _mm256_madd_epi16(_mm256_cvtepu8_epi16(pairs), weights));
    }
}

// Four result bytes as int32: int(wa x up + wb x down + nudge) in doubles.
__attribute__((target("avx2"))) inline __m128i MixFour(const std::int32_t* up, const std::int32_t* down,
                                                       __m256d wa, __m256d wb, __m256d nudge) {
    const __m256d u = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(up)));
    const __m256d d = _mm256_cvtepi32_pd(_mm_loadu_si128(reinterpret_cast<const __m128i*>(down)));
    const __m256d sum = _mm256_add_pd(_mm256_mul_pd(wa, u), _mm256_mul_pd(wb, d));
    return _mm256_cvttpd_epi32(_mm256_add_pd(sum, nudge));
}

// Sixteen result bytes a step, packed from four groups of four (the values lie in 0-255, so the
// saturating packs keep them as they are).
__attribute__((target("avx2"))) std::size_t MixLinesAvx2(const std::int32_t* up, const std::int32_t* down,
                                                         double wa, double wb, BYTE* to, std::size_t count) {
    const __m256d a = _mm256_set1_pd(wa), b = _mm256_set1_pd(wb), nudge = _mm256_set1_pd(1.0 / (1 << 30));
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m128i low = _mm_packus_epi32(MixFour(up + i, down + i, a, b, nudge),
                                             MixFour(up + i + 4, down + i + 4, a, b, nudge));
        const __m128i high = _mm_packus_epi32(MixFour(up + i + 8, down + i + 8, a, b, nudge),
                                              MixFour(up + i + 12, down + i + 12, a, b, nudge));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_packus_epi16(low, high));
    }
    return i;
}

}  // namespace

CGrowColumns::CGrowColumns(const std::vector<int>& column, const std::vector<int>& frac, int dx) {
    // The multiply-add takes signed 16-bit weights; every weight is at most dx.
    if (dx > 32767 || !ProcessorHasAvx2())
        return;
    const std::size_t chunks = 3 * column.size() / 8;
    m_base.resize(chunks);
    m_shuffle.resize(16 * chunks);
    m_weights.resize(16 * chunks);
    for (std::size_t n = 0; n < chunks; ++n) {
        // The 8 bytes cover at most 4 result pixels; growing, their columns rise by at most 1 a
        // pixel, so their left and right bytes lie within 15 bytes of the first one's column.
        const std::uint32_t base = 3 * static_cast<std::uint32_t>(column[8 * n / 3]);
        m_base[n] = base;
        for (std::size_t t = 0; t < 8; ++t) {
            const std::size_t i = 8 * n + t, k = i / 3;
            const auto left = static_cast<std::uint8_t>(3 * column[k] + i % 3 - base);
            m_shuffle[16 * n + 2 * t] = left;
            m_shuffle[16 * n + 2 * t + 1] = static_cast<std::uint8_t>(left + 3);
            m_weights[16 * n + 2 * t] = static_cast<std::int16_t>(dx - frac[k]);
            m_weights[16 * n + 2 * t + 1] = static_cast<std::int16_t>(frac[k]);
        }
    }
}

void GrowAcrossWide(const BYTE* padded, const CGrowColumns& columns, std::int32_t* out) {
    if (columns.Chunks() != 0)
        GrowAcrossAvx2(padded, columns, out);
}

std::size_t MixLinesWide(const std::int32_t* up, const std::int32_t* down, double wa, double wb, BYTE* to,
                         std::size_t count) {
    return ProcessorHasAvx2() ? MixLinesAvx2(up, down, wa, wb, to, count) : 0;
}
