#include "imageserver/filter/filter_kernels.h"

#include <algorithm>

namespace orv {
namespace {

using Row = const std::uint8_t* __restrict;
using Out = std::uint8_t* __restrict;
constexpr int B = kFilterBlock;

// Divisions by the kernels' constant divisors as multiply and shift, exact over each kernel's range
// of sums (the filter tests compare every kernel with plain division).
inline unsigned Div9(unsigned v) {
    return (v * 1821u) >> 14;
}  // v <= 9 x 255
inline unsigned Div25(unsigned v) {
    return (v * 5243u) >> 17;
}  // v <= 25 x 255
inline unsigned Div44(unsigned v) {
    return (v * 2979u) >> 17;
}  // v <= 44 x 255
inline unsigned Div6(unsigned v) {
    return (v * 683u) >> 12;
}  // v < 1536

template <class Block>
void ForBlocks(const std::uint8_t* const* rows, std::uint8_t* out, int width, int radius, Block block) {
    const std::uint8_t* r[5] = {};
    for (int x0 = 0; x0 < width; x0 += B) {
        for (int i = 0; i < 2 * radius + 1; ++i) r[i] = rows[i] + x0;
        block(r, out + x0);
    }
}

// The sums of the four edge neighbours (above, left, right, below) and of the four corners.
#define ORV_EDGES(a, b, c, x) (a[x] + b[x - 1] + b[x + 1] + c[x])
#define ORV_CORNERS(a, c, x) (a[x - 1] + a[x + 1] + c[x - 1] + c[x + 1])

void GaussBlock3(Row a, Row b, Row c, Out o) {
    for (int x = 0; x < B; ++x)
        o[x] = static_cast<std::uint8_t>((ORV_CORNERS(a, c, x) + 2 * ORV_EDGES(a, b, c, x) + 4 * b[x]) >> 4);
}

void MeanBlock3(Row a, Row b, Row c, Out o) {
    for (int x = 0; x < B; ++x)
        o[x] = static_cast<std::uint8_t>(Div9(ORV_CORNERS(a, c, x) + ORV_EDGES(a, b, c, x) + b[x]));
}

void GaussBlock5(Row a, Row b, Row c, Row d, Row e, Out o) {
    // Weights by row: 1 1 2 1 1 / 1 2 2 2 1 / 2 2 8 2 2 / 1 2 2 2 1 / 1 1 2 1 1.
    for (int x = 0; x < B; ++x) {
        const unsigned outer = a[x - 2] + a[x - 1] + 2u * a[x] + a[x + 1] + a[x + 2] + e[x - 2] + e[x - 1] +
                               2u * e[x] + e[x + 1] + e[x + 2];
        const unsigned inner = b[x - 2] + 2u * (b[x - 1] + b[x] + b[x + 1]) + b[x + 2] + d[x - 2] +
                               2u * (d[x - 1] + d[x] + d[x + 1]) + d[x + 2];
        const unsigned middle = 2u * (c[x - 2] + c[x - 1] + c[x + 1] + c[x + 2]) + 8u * c[x];
        o[x] = static_cast<std::uint8_t>(Div44(outer + inner + middle));
    }
}

void MeanBlock5(const std::uint8_t* const* r, Out o) {
    // Column sums first, then five neighbouring columns.
    unsigned columns[B + 4];
    Row a = r[0], b = r[1], c = r[2], d = r[3], e = r[4];
    for (int i = 0; i < B + 4; ++i) columns[i] = a[i - 2] + b[i - 2] + c[i - 2] + d[i - 2] + e[i - 2];
    for (int x = 0; x < B; ++x)
        o[x] = static_cast<std::uint8_t>(
            Div25(columns[x] + columns[x + 1] + columns[x + 2] + columns[x + 3] + columns[x + 4]));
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

// The median of nine: sort each column of three; the median is the median of the largest low, the
// median of the middles and the smallest high.
void MedianBlock3(Row a, Row b, Row c, Out o) {
    constexpr int N = B + 16;  // a whole number of vectors, two of them the neighbours needed
    std::uint8_t lo[N], mid[N], hi[N];
    for (int i = 0; i < N; ++i) {
        const std::uint8_t p = a[i - 1], q = b[i - 1], s = c[i - 1];
        const std::uint8_t mn = Min(p, q), mx = Max(p, q);
        lo[i] = Min(mn, s);
        hi[i] = Max(mx, s);
        mid[i] = Max(mn, Min(mx, s));
    }
    for (int x = 0; x < B; ++x) {
        const std::uint8_t maxLo = Max(Max(lo[x], lo[x + 1]), lo[x + 2]);
        const std::uint8_t minHi = Min(Min(hi[x], hi[x + 1]), hi[x + 2]);
        o[x] = Median3Of(maxLo, Median3Of(mid[x], mid[x + 1], mid[x + 2]), minHi);
    }
}

// The 13th smallest of the 25 values.
void Median5(const std::uint8_t* const* r, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x) {
        std::uint8_t v[25];
        int k = 0;
        for (int dy = 0; dy < 5; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) v[k++] = r[dy][x + dx];
        }
        std::nth_element(v, v + 12, v + 25);
        out[x] = v[12];
    }
}

void SharpenSoftBlock4(Row a, Row b, Row c, Out o) {
    for (int x = 0; x < B; ++x) {
        const int v = 10 * b[x] - static_cast<int>(ORV_EDGES(a, b, c, x));
        o[x] = static_cast<std::uint8_t>(v < 0 ? 0 : v >= 1536 ? 255 : Div6(static_cast<unsigned>(v)));
    }
}

void SharpenSoftBlock8(Row a, Row b, Row c, Out o) {
    for (int x = 0; x < B; ++x) {
        const int v = 12 * b[x] - static_cast<int>(ORV_EDGES(a, b, c, x) + ORV_CORNERS(a, c, x));
        o[x] = static_cast<std::uint8_t>(v >> 2);
    }
}

void SharpenBlock4(Row a, Row b, Row c, Out o) {
    for (int x = 0; x < B; ++x) o[x] = static_cast<std::uint8_t>(5u * b[x] - ORV_EDGES(a, b, c, x));
}

void SharpenBlock8(Row a, Row b, Row c, Out o) {
    for (int x = 0; x < B; ++x)
        o[x] = static_cast<std::uint8_t>(9u * b[x] - ORV_EDGES(a, b, c, x) - ORV_CORNERS(a, c, x));
}

template <void (*Block)(Row, Row, Row, Out)>
void Run3(const std::uint8_t* const* rows, std::uint8_t* out, int width) {
    ForBlocks(rows, out, width, 1,
              [](const std::uint8_t* const* r, std::uint8_t* o) { Block(r[0], r[1], r[2], o); });
}

void BlurGauss5(const std::uint8_t* const* rows, std::uint8_t* out, int width) {
    ForBlocks(rows, out, width, 2, [](const std::uint8_t* const* r, std::uint8_t* o) {
        GaussBlock5(r[0], r[1], r[2], r[3], r[4], o);
    });
}

void BlurMean5(const std::uint8_t* const* rows, std::uint8_t* out, int width) {
    ForBlocks(rows, out, width, 2, [](const std::uint8_t* const* r, std::uint8_t* o) { MeanBlock5(r, o); });
}

}  // namespace

FilterRowKernel KernelOf(FilterKind kind) {
    switch (kind) {
        case FilterKind::BlurGauss3:
            return Run3<GaussBlock3>;
        case FilterKind::BlurMean3:
            return Run3<MeanBlock3>;
        case FilterKind::BlurGauss5:
            return BlurGauss5;
        case FilterKind::BlurMean5:
            return BlurMean5;
        case FilterKind::Median3:
            return Run3<MedianBlock3>;
        case FilterKind::Median5:
            return Median5;
        case FilterKind::SharpenSoft4:
            return Run3<SharpenSoftBlock4>;
        case FilterKind::SharpenSoft8:
            return Run3<SharpenSoftBlock8>;
        case FilterKind::Sharpen4:
            return Run3<SharpenBlock4>;
        case FilterKind::Sharpen8:
            return Run3<SharpenBlock8>;
    }
    return Run3<GaussBlock3>;
}

}  // namespace orv
