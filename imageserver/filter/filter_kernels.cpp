#include "imageserver/filter/filter_kernels.h"

#include "imageserver/filter/median_networks.h"
#include "support/processor_features.h"

namespace orv {
namespace {

using Row = const std::uint8_t* __restrict;
using Out = std::uint8_t* __restrict;
constexpr int B = kFilterBlock;

// Divisions by the kernels' constant divisors as multiply and shift, exact over each kernel's range
// of sums (checked for every sum when the constants were chosen; the filter tests compare every
// kernel with plain division).
inline unsigned Div9(unsigned v) {  // v <= 9 x 255
    return (v * 1821u) >> 14;
}
inline unsigned Div25(unsigned v) {  // v <= 25 x 255
    return (v * 5243u) >> 17;
}
inline unsigned Div44(unsigned v) {  // v <= 44 x 255
    return (v * 2979u) >> 17;
}
inline unsigned Div6(unsigned v) {  // v < 1536
    return (v * 683u) >> 12;
}

inline std::uint8_t Min(std::uint8_t a, std::uint8_t b) {
    return a < b ? a : b;
}
inline std::uint8_t Max(std::uint8_t a, std::uint8_t b) {
    return a < b ? b : a;
}
inline std::uint8_t Median3Of(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    return Max(Min(a, b), Min(Max(a, b), c));
}

// The kernels of one pixel step S: neighbours left and right lie S bytes away.
template <int S>
struct Kernels {
    // The sums of the four edge neighbours (above, left, right, below) and of the four corners.
#define ORV_EDGES(a, b, c, x) ((a)[x] + (b)[(x)-S] + (b)[(x) + S] + (c)[x])
#define ORV_CORNERS(a, c, x) ((a)[(x)-S] + (a)[(x) + S] + (c)[(x)-S] + (c)[(x) + S])

    static void Gauss3(const std::uint8_t* const* r, Out o) {
        Row a = r[0], b = r[1], c = r[2];
        for (int x = 0; x < B; ++x)
            o[x] =
                static_cast<std::uint8_t>((ORV_CORNERS(a, c, x) + 2 * ORV_EDGES(a, b, c, x) + 4 * b[x]) >> 4);
    }

    static void Mean3(const std::uint8_t* const* r, Out o) {
        Row a = r[0], b = r[1], c = r[2];
        for (int x = 0; x < B; ++x)
            o[x] = static_cast<std::uint8_t>(Div9(ORV_CORNERS(a, c, x) + ORV_EDGES(a, b, c, x) + b[x]));
    }

    static void SharpenSoft4(const std::uint8_t* const* r, Out o) {
        Row a = r[0], b = r[1], c = r[2];
        for (int x = 0; x < B; ++x) {
            const int v = 10 * b[x] - static_cast<int>(ORV_EDGES(a, b, c, x));
            o[x] = static_cast<std::uint8_t>(v < 0 ? 0 : v >= 1536 ? 255 : Div6(static_cast<unsigned>(v)));
        }
    }

    static void SharpenSoft8(const std::uint8_t* const* r, Out o) {
        Row a = r[0], b = r[1], c = r[2];
        for (int x = 0; x < B; ++x) {
            const int v = 12 * b[x] - static_cast<int>(ORV_EDGES(a, b, c, x) + ORV_CORNERS(a, c, x));
            o[x] = static_cast<std::uint8_t>(v >> 2);
        }
    }

    static void Sharpen4(const std::uint8_t* const* r, Out o) {
        Row a = r[0], b = r[1], c = r[2];
        for (int x = 0; x < B; ++x) o[x] = static_cast<std::uint8_t>(5u * b[x] - ORV_EDGES(a, b, c, x));
    }

    static void Sharpen8(const std::uint8_t* const* r, Out o) {
        Row a = r[0], b = r[1], c = r[2];
        for (int x = 0; x < B; ++x)
            o[x] = static_cast<std::uint8_t>(9u * b[x] - ORV_EDGES(a, b, c, x) - ORV_CORNERS(a, c, x));
    }
#undef ORV_EDGES
#undef ORV_CORNERS

    // The median of nine: sort each column of three; the median is the median of the largest low,
    // the median of the middles and the smallest high.
    static void Median3(const std::uint8_t* const* r, Out o) {
        constexpr int N = B + 16;  // a whole number of vectors, covering the neighbours S bytes away
        static_assert(2 * S <= 16);
        Row a = r[0], b = r[1], c = r[2];
        std::uint8_t lo[N], mid[N], hi[N];
        for (int i = 0; i < N; ++i) {
            const std::uint8_t p = a[i - S], q = b[i - S], s = c[i - S];
            const std::uint8_t mn = Min(p, q), mx = Max(p, q);
            lo[i] = Min(mn, s);
            hi[i] = Max(mx, s);
            mid[i] = Max(mn, Min(mx, s));
        }
        for (int x = 0; x < B; ++x) {
            const std::uint8_t maxLo = Max(Max(lo[x], lo[x + S]), lo[x + 2 * S]);
            const std::uint8_t minHi = Min(Min(hi[x], hi[x + S]), hi[x + 2 * S]);
            o[x] = Median3Of(maxLo, Median3Of(mid[x], mid[x + S], mid[x + 2 * S]), minHi);
        }
    }

    static void Gauss5(const std::uint8_t* const* r, Out o) {
        // Weights by row: 1 1 2 1 1 / 1 2 2 2 1 / 2 2 8 2 2 / 1 2 2 2 1 / 1 1 2 1 1.
        Row a = r[0], b = r[1], c = r[2], d = r[3], e = r[4];
        for (int x = 0; x < B; ++x) {
            const unsigned outer = a[x - 2 * S] + a[x - S] + 2u * a[x] + a[x + S] + a[x + 2 * S] +
                                   e[x - 2 * S] + e[x - S] + 2u * e[x] + e[x + S] + e[x + 2 * S];
            const unsigned inner = b[x - 2 * S] + 2u * (b[x - S] + b[x] + b[x + S]) + b[x + 2 * S] +
                                   d[x - 2 * S] + 2u * (d[x - S] + d[x] + d[x + S]) + d[x + 2 * S];
            const unsigned middle = 2u * (c[x - 2 * S] + c[x - S] + c[x + S] + c[x + 2 * S]) + 8u * c[x];
            o[x] = static_cast<std::uint8_t>(Div44(outer + inner + middle));
        }
    }

    static void Mean5(const std::uint8_t* const* r, Out o) {
        // Column sums first, then five neighbouring columns.
        unsigned columns[B + 4 * S];
        Row a = r[0], b = r[1], c = r[2], d = r[3], e = r[4];
        for (int i = 0; i < B + 4 * S; ++i)
            columns[i] = a[i - 2 * S] + b[i - 2 * S] + c[i - 2 * S] + d[i - 2 * S] + e[i - 2 * S];
        for (int x = 0; x < B; ++x) {
            o[x] = static_cast<std::uint8_t>(Div25(columns[x] + columns[x + S] + columns[x + 2 * S] +
                                                   columns[x + 3 * S] + columns[x + 4 * S]));
        }
    }

    // The 13th smallest of the 25 values, in the stages of median_networks.h: loops over the block
    // whose wires live in registers. Each column's sort and each merge of two neighbouring columns
    // is made once for every window that holds them; the last two stages share one loop.
    static void Median5(const std::uint8_t* const* r, Out o) {
        // Column i lies at byte i - 2S; the extra bytes make whole vectors and stay within the rows'
        // readable range.
        constexpr int NC = B + 32, NP = B + 16;
        static_assert(4 * S <= 16);
        std::uint8_t columns[5][NC], pairs[10][NP];
        for (int i = 0; i < NC; ++i) {
            std::uint8_t w[5];
            for (int k = 0; k < 5; ++k) w[k] = r[k][i - 2 * S];
            RunStage<kSortColumn>(w);
            for (int k = 0; k < 5; ++k) columns[k][i] = w[kSortColumn.outputs[k]];
        }
        for (int i = 0; i < NP; ++i) {
            std::uint8_t w[10];
            for (int k = 0; k < 5; ++k) {
                w[k] = columns[k][i];
                w[k + 5] = columns[k][i + S];
            }
            RunStage<kMergeColumns>(w);
            for (int k = 0; k < 10; ++k) pairs[k][i] = w[kMergeColumns.outputs[k]];
        }
        for (int x = 0; x < B; ++x) {
            std::uint8_t w[20];
            for (int k = 0; k < 10; ++k) {
                w[k] = pairs[k][x];
                w[k + 10] = pairs[k][x + 2 * S];
            }
            RunStage<kMiddleOfFourColumns>(w);
            std::uint8_t rest[11];
            for (int k = 0; k < 6; ++k) rest[k] = w[kMiddleOfFourColumns.outputs[k]];
            for (int k = 0; k < 5; ++k) rest[k + 6] = columns[k][x + 4 * S];
            RunStage<kMedianOfRest>(rest);
            o[x] = rest[kMedianOfRest.outputs[0]];
        }
    }
};

template <void (*Block)(const std::uint8_t* const*, Out), int Radius>
void ForBlocks(const std::uint8_t* const* rows, std::uint8_t* out, int bytes) {
    const std::uint8_t* r[2 * Radius + 1];
    for (int x0 = 0; x0 < bytes; x0 += B) {
        for (int i = 0; i < 2 * Radius + 1; ++i) r[i] = rows[i] + x0;
        Block(r, out + x0);
    }
}

// The same, compiled for AVX2 as a whole (the blocks' loops then take 32 bytes a step), for the
// processors that have it. The kernels are whole-number arithmetic: the bytes are the same.
template <void (*Block)(const std::uint8_t* const*, Out), int Radius>
__attribute__((target("avx2"), flatten)) void ForBlocksAvx2(const std::uint8_t* const* rows,
                                                            std::uint8_t* out, int bytes) {
    ForBlocks<Block, Radius>(rows, out, bytes);
}

template <void (*Block)(const std::uint8_t* const*, Out), int Radius>
FilterRowKernel Blocks() {
    return ProcessorHasAvx2() ? ForBlocksAvx2<Block, Radius> : ForBlocks<Block, Radius>;
}

template <int S>
FilterRowKernel KernelOfStep(FilterKind kind) {
    using K = Kernels<S>;
    switch (kind) {
        case FilterKind::BlurGauss3:
            return Blocks<K::Gauss3, 1>();
        case FilterKind::BlurMean3:
            return Blocks<K::Mean3, 1>();
        case FilterKind::BlurGauss5:
            return Blocks<K::Gauss5, 2>();
        case FilterKind::BlurMean5:
            return Blocks<K::Mean5, 2>();
        case FilterKind::Median3:
            return Blocks<K::Median3, 1>();
        case FilterKind::Median5:
            return Blocks<K::Median5, 2>();
        case FilterKind::SharpenSoft4:
            return Blocks<K::SharpenSoft4, 1>();
        case FilterKind::SharpenSoft8:
            return Blocks<K::SharpenSoft8, 1>();
        case FilterKind::Sharpen4:
            return Blocks<K::Sharpen4, 1>();
        case FilterKind::Sharpen8:
            return Blocks<K::Sharpen8, 1>();
    }
    return Blocks<K::Gauss3, 1>();
}

}  // namespace

FilterRowKernel KernelOf(FilterKind kind, int step) {
    switch (step) {
        case 3:
            return KernelOfStep<3>(kind);
        case 4:
            return KernelOfStep<4>(kind);
        default:
            return KernelOfStep<1>(kind);
    }
}

}  // namespace orv
