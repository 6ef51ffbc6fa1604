#include "imageserver/scale/smooth_stored.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "imageserver/core/dib_state.h"
#include "imageserver/scale/grow_line.h"
#include "imageserver/scale/halve_line.h"

namespace {

// floor(n / d) for 0 <= n <= limit as a multiply and shift on 32-bit values where one exists
// (found by checking the error bound for the whole range), else a plain division.
class CExactDivider {
  public:
    CExactDivider(std::uint32_t d, std::uint32_t limit) : m_d(d) {
        for (int k = 0; k < 32 && !m_fast; ++k) {
            const std::uint64_t m = (std::uint64_t{1} << k) / d + 1;
            const std::uint64_t e = m * d - (std::uint64_t{1} << k);
            if (e * limit < (std::uint64_t{1} << k) && m * limit < (std::uint64_t{1} << 32)) {
                m_m = static_cast<std::uint32_t>(m);
                m_k = k;
                m_fast = true;
            }
        }
    }
    std::uint32_t operator()(std::uint32_t n) const { return m_fast ? (n * m_m) >> m_k : n / m_d; }
    bool Fast() const { return m_fast; }
    std::uint32_t M() const { return m_m; }
    int K() const { return m_k; }

  private:
    std::uint32_t m_d;
    std::uint32_t m_m = 0;
    int m_k = 0;
    bool m_fast = false;
};

// values[i] = floor(values[i] / d), in blocks the compiler can turn into vector instructions.
void DivideAll(std::uint32_t* values, std::size_t count, const CExactDivider& divide) {
    if (!divide.Fast()) {
        for (std::size_t i = 0; i < count; ++i) values[i] = divide(values[i]);
        return;
    }
    const std::uint32_t m = divide.M();
    const int k = divide.K();
    std::size_t i = 0;
    for (; i + 16 <= count; i += 16) {
        std::uint32_t* __restrict v = values + i;
        for (int j = 0; j < 16; ++j) v[j] = (v[j] * m) >> k;
    }
    for (; i < count; ++i) values[i] = (values[i] * m) >> k;
}

// Row loops in whole blocks of 64, which the compiler turns into vector instructions, and a tail.
template <class In, class Out, class Op>
void ForBlocks(const In* __restrict in, Out* __restrict out, std::size_t count, Op op) {
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        const In* __restrict a = in + i;
        Out* __restrict b = out + i;
        for (int k = 0; k < 64; ++k) op(a[k], b[k]);
    }
    for (; i < count; ++i) op(in[i], out[i]);
}

inline BYTE HalfSum(BYTE a, BYTE b) {
    return static_cast<BYTE>((a & b) + ((a ^ b) >> 1));  // (a + b) div 2 without leaving the byte
}

// 64 bytes of HalveBothWays (a function of its own, so that the compiler knows the rows apart).
void HalveBlock(const BYTE* __restrict a, const BYTE* __restrict b, BYTE* __restrict out) {
    for (int k = 0; k < 64; ++k) {
        const unsigned up = (a[k] + a[k + 3]) >> 1, down = (b[k] + b[k + 3]) >> 1;
        out[k] = static_cast<BYTE>((up + down) >> 1);
    }
}

// The whole shrink by 2 x 2. For every byte i of two source lines a and b, the value that byte i
// of a result pixel takes when i starts that pixel's pair: ((a[i] + a[i + 3]) div 2 + (b[i] +
// b[i + 3]) div 2) div 2, the line values of both lines averaged. Computing it at every byte keeps
// the loop simple enough for vector instructions; the bytes of pixel pairs are then picked out.
void HalveBothWays(const CDibState& src, const CDibState& dst) {
    const std::size_t pixels = static_cast<std::size_t>(dst.Width());
    const std::size_t spots = 6 * pixels - 3;  // bytes i of the two lines with a byte i + 3
    std::vector<BYTE> halves(spots + 64);
    for (int j = 0; j < dst.Height(); ++j) {
        const BYTE* a = src.Line(2 * j);
        const BYTE* b = src.Line(2 * j + 1);
        BYTE* to = dst.Line(j);
        const bool more = j + 1 < dst.Height();
        const std::size_t done = HalveLineWide(a, b, to, pixels, more ? src.Line(2 * j + 2) : nullptr,
                                               more ? src.Line(2 * j + 3) : nullptr);
        if (done != 0) {
            for (std::size_t i = 3 * done; i < 3 * pixels; ++i) {
                const std::size_t s = i + 3 * (i / 3);  // byte i of the pixel pair's first pixel
                to[i] = HalfSum(HalfSum(a[s], a[s + 3]), HalfSum(b[s], b[s + 3]));
            }
            continue;
        }
        std::size_t i = 0;
        for (; i + 64 <= spots; i += 64) HalveBlock(a + i, b + i, halves.data() + i);
        for (; i < spots; ++i) halves[i] = HalfSum(HalfSum(a[i], a[i + 3]), HalfSum(b[i], b[i + 3]));
        const BYTE* h = halves.data();
        // Two result pixels a store: the first three bytes of each pair of source pixels, as one
        // 8-byte word whose last two bytes the next store rewrites (halves holds 64 bytes past spots).
        std::size_t k = 0;
        for (; k + 3 <= pixels; k += 2) {
            std::uint64_t first, second;
            std::memcpy(&first, h + 6 * k, 8);
            std::memcpy(&second, h + 6 * k + 6, 8);
            const std::uint64_t pair = (first & 0xFFFFFF) | (second & 0xFFFFFF) << 24;
            std::memcpy(to + 3 * k, &pair, 8);
        }
        for (; k + 1 < pixels; ++k) std::memcpy(to + 3 * k, h + 6 * k, 4);  // the 4th is rewritten
        std::memcpy(to + 3 * (pixels - 1), h + 6 * (pixels - 1), 3);
    }
}

}  // namespace

bool SmoothShrinkStored(const CDibState& src, const CDibState& dst) {
    const int w = src.Width(), h = src.Height(), w2 = dst.Width(), h2 = dst.Height();
    if (w2 <= 0 || h2 <= 0 || w % w2 != 0 || h % h2 != 0)
        return false;
    const int fx = w / w2, fy = h / h2;
    if (fx == 2 && fy == 2) {
        HalveBothWays(src, dst);
        return true;
    }
    // Column sums of fx pixels and line sums of fy values, each below 2^32.
    if (255ull * fx >= (1ull << 31) || 255ull * fy >= (1ull << 31))
        return false;
    const CExactDivider byColumns(static_cast<std::uint32_t>(fx), 255u * fx);
    const CExactDivider byLines(static_cast<std::uint32_t>(fy), 255u * fy);
    const std::size_t dstBytes = 3 * static_cast<std::size_t>(w2);
    std::vector<std::uint32_t> lineValues(dstBytes), acc(dstBytes);
    for (int j = 0; j < h2; ++j) {
        std::fill(acc.begin(), acc.end(), 0u);
        for (int r = j * fy; r < (j + 1) * fy; ++r) {
            const BYTE* row = src.Line(r);
            if (fx == 2) {
                // Pairs of pixels: each channel's per-line value, (a + b) div 2, added at once.
                std::uint32_t* __restrict sums = acc.data();
                for (std::size_t q = 0, i = 0; q < dstBytes; q += 3, i += 6) {
                    sums[q] += (static_cast<std::uint32_t>(row[i]) + row[i + 3]) >> 1;
                    sums[q + 1] += (static_cast<std::uint32_t>(row[i + 1]) + row[i + 4]) >> 1;
                    sums[q + 2] += (static_cast<std::uint32_t>(row[i + 2]) + row[i + 5]) >> 1;
                }
                continue;
            }
            // Each result pixel's channel sums over its group of fx source pixels.
            std::uint32_t* __restrict out = lineValues.data();
            for (std::size_t k = 0; k < static_cast<std::size_t>(w2); ++k) {
                const BYTE* __restrict p = row + 3 * k * static_cast<std::size_t>(fx);
                std::uint32_t sb = p[0], sg = p[1], sr = p[2];
                for (int t = 1; t < fx; ++t) {
                    sb += p[3 * t];
                    sg += p[3 * t + 1];
                    sr += p[3 * t + 2];
                }
                out[3 * k] = sb;
                out[3 * k + 1] = sg;
                out[3 * k + 2] = sr;
            }
            DivideAll(lineValues.data(), dstBytes, byColumns);
            ForBlocks(lineValues.data(), acc.data(), dstBytes,
                      [](std::uint32_t v, std::uint32_t& sum) { sum += v; });
        }
        DivideAll(acc.data(), dstBytes, byLines);
        ForBlocks(acc.data(), dst.Line(j), dstBytes,
                  [](std::uint32_t v, BYTE& to) { to = static_cast<BYTE>(v); });
    }
    return true;
}

namespace {

// One source line interpolated along the width from result pixel `from` on: for result column k
// and channel c, (DX - fx) x p(c_k) + fx x p(c_k + 1), exact integers below 2^31.
void Horizontal(const BYTE* row, const std::vector<int>& column, const std::vector<int>& frac, int dx,
                std::size_t from, std::int32_t* out) {
    const std::size_t count = column.size();
    for (std::size_t k = from; k < count; ++k) {
        // With fx = 0 the next pixel has no weight; the byte read for it (one of the three padding
        // bytes after the last pixel) is multiplied by 0.
        const BYTE* p = row + 3 * static_cast<std::size_t>(column[k]);
        const int fx = frac[k], left = dx - fx;
        out[3 * k] = left * p[0] + fx * p[3];
        out[3 * k + 1] = left * p[1] + fx * p[4];
        out[3 * k + 2] = left * p[2] + fx * p[5];
    }
}

void Across(const BYTE* row, const std::vector<int>& column, const std::vector<int>& frac, int dx,
            const CGrowColumns& wide, std::int32_t* out) {
    GrowAcrossWide(row, wide, out);
    Horizontal(row, column, frac, dx, 8 * wide.Chunks() / 3, out);
}

// 16 bytes of MixLines (a function of its own, so that the compiler knows the rows apart).
[[gnu::always_inline]] inline void MixBlock(const std::int32_t* __restrict u,
                                            const std::int32_t* __restrict d, double wa, double wb,
                                            BYTE* __restrict t) {
    const double nudge = 1.0 / (1 << 30);
    for (int k = 0; k < 16; ++k) t[k] = static_cast<BYTE>(static_cast<int>(wa * u[k] + wb * d[k] + nudge));
}

// to[i] = floor((a x up[i] + b x down[i]) / D) with inverse = 1 / D, as wa x up[i] + wb x down[i]
// with the weights wa = a / D and wb = b / D rounded once each. The rounding errors of the weights,
// the products and the sum stay below 2^-40 of the exact quotient (at most 256), and D is below
// 2^29, so adding 2^-30 before truncating gives the exact quotient in every case.
void MixLines(const std::int32_t* up, const std::int32_t* down, double a, double b, BYTE* to,
              std::size_t count, double inverse) {
    const double wa = a * inverse, wb = b * inverse;
    std::size_t i = MixLinesWide(up, down, wa, wb, to, count);
    for (; i + 16 <= count; i += 16) MixBlock(up + i, down + i, wa, wb, to + i);
    const double nudge = 1.0 / (1 << 30);
    for (; i < count; ++i) to[i] = static_cast<BYTE>(static_cast<int>(wa * up[i] + wb * down[i] + nudge));
}

}  // namespace

bool SmoothGrowStored(const CDibState& src, const CDibState& dst) {
    const int w = src.Width(), h = src.Height(), w2 = dst.Width(), h2 = dst.Height();
    if (w >= w2 || h >= h2)
        return false;
    const std::int64_t dx = w2 - 1, sx = w - 1, dy = h2 - 1, sy = h - 1;
    // Exactness: the horizontal values fit 31 bits; each numerator (below 255 DX DY) and the divisor
    // DX DY stay far inside a double's 53 bits, so that floor(n x (1 / D) + 2^-30) is floor(n / D).
    const std::int64_t divisor = dx * dy;
    if (255 * dx >= (std::int64_t{1} << 31) || divisor >= (std::int64_t{1} << 29))
        return false;
    std::vector<int> column(static_cast<std::size_t>(w2)), frac(static_cast<std::size_t>(w2));
    for (int k = 0; k < w2; ++k) {
        const std::int64_t c = k * sx / dx;
        column[static_cast<std::size_t>(k)] = static_cast<int>(c);
        frac[static_cast<std::size_t>(k)] = static_cast<int>(k * sx - c * dx);
    }
    const std::size_t bytes = 3 * static_cast<std::size_t>(w2);
    std::vector<std::int32_t> upper(bytes), lower(bytes);
    const CGrowColumns wide(column, frac, static_cast<int>(dx));
    // A source line copied with three zero bytes after it, so that the last pixel has a neighbour,
    // and room for the last window of the vector loop.
    std::vector<BYTE> padded(3 * static_cast<std::size_t>(w) + 3 + kGrowWindowSlack, 0);
    auto Padded = [&](const BYTE* line) {
        std::memcpy(padded.data(), line, 3 * static_cast<std::size_t>(w));
        return padded.data();
    };
    int upperLine = -1, lowerLine = -1;
    const double inverse = 1.0 / static_cast<double>(divisor);
    for (int j = 0; j < h2; ++j) {
        const int r = static_cast<int>(j * sy / dy);
        const std::int64_t fy = j * sy - r * dy;
        if (upperLine != r) {
            if (lowerLine == r) {
                upper.swap(lower);
                lowerLine = -1;
            } else {
                Across(Padded(src.Line(r)), column, frac, static_cast<int>(dx), wide, upper.data());
            }
            upperLine = r;
        }
        const double a = static_cast<double>(dy - fy), b = static_cast<double>(fy);
        if (fy != 0 && lowerLine != r + 1) {
            Across(Padded(src.Line(r + 1)), column, frac, static_cast<int>(dx), wide, lower.data());
            lowerLine = r + 1;
        }
        // With fy = 0 the line below has no weight and is not read (it may not exist).
        MixLines(upper.data(), fy != 0 ? lower.data() : upper.data(), a, fy != 0 ? b : 0.0, dst.Line(j),
                 bytes, inverse);
    }
    return true;
}
