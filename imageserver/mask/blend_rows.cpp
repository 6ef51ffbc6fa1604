/*
 * Mixes rows of source pixels into target rows in place, with one of two roundings. The plain
 * blend, on colours or on stored bytes, turns alpha into whole 256ths and shifts the weighted sum
 * down, so both forms give the same channel values. The masked and keyed blends add the floor of a
 * floating-point step from target towards source.
 */
#include "imageserver/mask/blend_rows.h"

#include <cmath>

#include "support/processor_features.h"

namespace orv {
namespace {

inline int Channel(COLORREF c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}

inline COLORREF Pack(int r, int g, int b) {
    return static_cast<COLORREF>(r & 0xFF) | static_cast<COLORREF>(g & 0xFF) << 8 |
           static_cast<COLORREF>(b & 0xFF) << 16;
}

// The step is rounded down, not towards zero: at f = 0.5, going from 100 to 101 adds 0 and going
// from 101 to 100 adds -1, so both end at 100.
inline COLORREF Mix(COLORREF d, COLORREF s, double f) {
    auto mix = [&](int shift) {
        const int dc = Channel(d, shift);
        return dc + static_cast<int>(std::floor((Channel(s, shift) - dc) * f));
    };
    return Pack(mix(0), mix(8), mix(16));
}

}  // namespace

void BlendRow(COLORREF* target, const COLORREF* source, int count, double alpha) {
    // The weights add up to 256, so with alpha in 0..1 the red and blue sum is at most 0xFF00FF00
    // and fits 32 bits. Alpha 0.3 gives 76 and 180, and 200 over 100 becomes 33200 >> 8 = 129.
    const unsigned l = static_cast<unsigned>(alpha * 256);
    const unsigned m = 256 - l;
    for (int i = 0; i < count; ++i) {
        const COLORREF s = source[i], d = target[i];
        // Red and blue share one multiply, green takes another; no channel spills into the next.
        const unsigned rb = ((s & 0xFF00FF) * l + (d & 0xFF00FF) * m) >> 8;
        const unsigned g = ((s & 0x00FF00) * l + (d & 0x00FF00) * m) >> 8;
        target[i] = (rb & 0xFF00FF) | (g & 0x00FF00);
    }
}

void BlendMaskedRow(COLORREF* target, const COLORREF* source, const COLORREF* mask, int count, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double f = Channel(mask[i], 0) * alpha * (1.0 / 255);
        target[i] = Mix(target[i], source[i], f);
    }
}

void BlendTransparentRow(COLORREF* target, const COLORREF* source, int count, double alpha, COLORREF key) {
    for (int i = 0; i < count; ++i) {
        if (source[i] != key)
            target[i] = Mix(target[i], source[i], alpha);
    }
}

}  // namespace orv

namespace orv {

namespace {

// 64 bytes of BlendBytes (the rows are known apart within them, so the compiler uses vector
// instructions).
[[gnu::always_inline]] inline void BlendBlock(BYTE* __restrict d, const BYTE* __restrict s, unsigned l,
                                              unsigned m) {
    for (int k = 0; k < 64; ++k) d[k] = static_cast<BYTE>((s[k] * l + d[k] * m) >> 8);
}

// Inlining is forced so that the loops are compiled again inside the AVX2 function, with its
// instructions. Of 150 bytes, two blocks take 128 and the last loop the other 22.
[[gnu::always_inline]] inline void BlendBytesWith(BYTE* target, const BYTE* source, std::size_t count,
                                                  unsigned l, unsigned m) {
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64) BlendBlock(target + i, source + i, l, m);
    for (; i < count; ++i) target[i] = static_cast<BYTE>((source[i] * l + target[i] * m) >> 8);
}

// The same compiled for AVX2: twice the bytes an instruction.
__attribute__((target("avx2"))) void BlendBytesAvx2(BYTE* target, const BYTE* source, std::size_t count,
                                                    unsigned l, unsigned m) {
    BlendBytesWith(target, source, count, l, m);
}

}  // namespace

void BlendBytes(BYTE* target, const BYTE* source, std::size_t count, double alpha) {
    const unsigned l = static_cast<unsigned>(alpha * 256);
    const unsigned m = 256 - l;
    if (ProcessorHasAvx2())
        BlendBytesAvx2(target, source, count, l, m);
    else
        BlendBytesWith(target, source, count, l, m);
}

}  // namespace orv
