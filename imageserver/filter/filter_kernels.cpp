#include "imageserver/filter/filter_kernels.h"

#include <algorithm>

namespace orv {
namespace {

using Row = const std::uint8_t*;

inline int Edges(Row a, Row b, Row c, int x) {
    return a[x] + b[x - 1] + b[x + 1] + c[x];
}
inline int Corners(Row a, Row c, int x) {
    return a[x - 1] + a[x + 1] + c[x - 1] + c[x + 1];
}

void BlurGauss3(const Row* r, std::uint8_t* out, int w) {
    for (int x = 0; x < w; ++x) {
        out[x] = static_cast<std::uint8_t>(
            (Corners(r[0], r[2], x) + 2 * Edges(r[0], r[1], r[2], x) + 4 * r[1][x]) >> 4);
    }
}

void BlurMean3(const Row* r, std::uint8_t* out, int w) {
    for (int x = 0; x < w; ++x) {
        const int sum = Corners(r[0], r[2], x) + Edges(r[0], r[1], r[2], x) + r[1][x];
        out[x] = static_cast<std::uint8_t>(static_cast<unsigned>(sum) / 9u);
    }
}

void BlurGauss5(const Row* r, std::uint8_t* out, int w) {
    // Weights by row: 1 1 2 1 1 / 1 2 2 2 1 / 2 2 8 2 2 / 1 2 2 2 1 / 1 1 2 1 1.
    for (int x = 0; x < w; ++x) {
        const Row a = r[0], b = r[1], c = r[2], d = r[3], e = r[4];
        const int outer = a[x - 2] + a[x - 1] + 2 * a[x] + a[x + 1] + a[x + 2] + e[x - 2] + e[x - 1] +
                          2 * e[x] + e[x + 1] + e[x + 2];
        const int inner = b[x - 2] + 2 * (b[x - 1] + b[x] + b[x + 1]) + b[x + 2] + d[x - 2] +
                          2 * (d[x - 1] + d[x] + d[x + 1]) + d[x + 2];
        const int middle = 2 * (c[x - 2] + c[x - 1] + c[x + 1] + c[x + 2]) + 8 * c[x];
        out[x] = static_cast<std::uint8_t>(static_cast<unsigned>(outer + inner + middle) / 44u);
    }
}

void BlurMean5(const Row* r, std::uint8_t* out, int w) {
    for (int x = 0; x < w; ++x) {
        unsigned sum = 0;
        for (int dy = 0; dy < 5; ++dy) {
            sum += r[dy][x - 2] + r[dy][x - 1] + r[dy][x] + r[dy][x + 1] + r[dy][x + 2];
        }
        out[x] = static_cast<std::uint8_t>(sum / 25u);
    }
}

inline void Order(std::uint8_t& a, std::uint8_t& b) {
    const std::uint8_t lo = std::min(a, b);
    b = std::max(a, b);
    a = lo;
}

inline std::uint8_t Median3Of(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// The median of nine: sort each column of three; the median is the median of the largest low,
// the median of the middles and the smallest high.
void Median3(const Row* r, std::uint8_t* out, int w) {
    constexpr int kChunk = 256;
    std::uint8_t lo[kChunk + 2], mid[kChunk + 2], hi[kChunk + 2];
    for (int x0 = 0; x0 < w; x0 += kChunk) {
        const int n = std::min(kChunk, w - x0);
        for (int i = 0; i < n + 2; ++i) {
            const int x = x0 + i - 1;
            std::uint8_t a = r[0][x], b = r[1][x], c = r[2][x];
            Order(a, b);
            Order(b, c);
            Order(a, b);
            lo[i] = a;
            mid[i] = b;
            hi[i] = c;
        }
        for (int i = 0; i < n; ++i) {
            const std::uint8_t maxLo = std::max(std::max(lo[i], lo[i + 1]), lo[i + 2]);
            const std::uint8_t minHi = std::min(std::min(hi[i], hi[i + 1]), hi[i + 2]);
            const std::uint8_t midMid = Median3Of(mid[i], mid[i + 1], mid[i + 2]);
            out[x0 + i] = Median3Of(maxLo, midMid, minHi);
        }
    }
}

// The 13th smallest of the 25 values.
void Median5(const Row* r, std::uint8_t* out, int w) {
    for (int x = 0; x < w; ++x) {
        std::uint8_t v[25];
        int k = 0;
        for (int dy = 0; dy < 5; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) v[k++] = r[dy][x + dx];
        }
        std::nth_element(v, v + 12, v + 25);
        out[x] = v[12];
    }
}

void SharpenSoft4(const Row* r, std::uint8_t* out, int w) {
    for (int x = 0; x < w; ++x) {
        const int a = 10 * r[1][x] - Edges(r[0], r[1], r[2], x);
        out[x] = static_cast<std::uint8_t>(a < 0 ? 0 : a >= 1536 ? 255 : a / 6);
    }
}

void SharpenSoft8(const Row* r, std::uint8_t* out, int w) {
    for (int x = 0; x < w; ++x) {
        const int a = 12 * r[1][x] - Edges(r[0], r[1], r[2], x) - Corners(r[0], r[2], x);
        out[x] = static_cast<std::uint8_t>(a >> 2);
    }
}

void Sharpen4(const Row* r, std::uint8_t* out, int w) {
    for (int x = 0; x < w; ++x) {
        out[x] = static_cast<std::uint8_t>(5 * r[1][x] - Edges(r[0], r[1], r[2], x));
    }
}

void Sharpen8(const Row* r, std::uint8_t* out, int w) {
    for (int x = 0; x < w; ++x) {
        out[x] = static_cast<std::uint8_t>(9 * r[1][x] - Edges(r[0], r[1], r[2], x) - Corners(r[0], r[2], x));
    }
}

}  // namespace

FilterRowKernel KernelOf(FilterKind kind) {
    switch (kind) {
        case FilterKind::BlurGauss3:
            return BlurGauss3;
        case FilterKind::BlurMean3:
            return BlurMean3;
        case FilterKind::BlurGauss5:
            return BlurGauss5;
        case FilterKind::BlurMean5:
            return BlurMean5;
        case FilterKind::Median3:
            return Median3;
        case FilterKind::Median5:
            return Median5;
        case FilterKind::SharpenSoft4:
            return SharpenSoft4;
        case FilterKind::SharpenSoft8:
            return SharpenSoft8;
        case FilterKind::Sharpen4:
            return Sharpen4;
        case FilterKind::Sharpen8:
            return Sharpen8;
    }
    return BlurGauss3;
}

}  // namespace orv
