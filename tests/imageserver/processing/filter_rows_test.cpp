// The neighbourhood filters on colour rows, against the clamped-neighbourhood definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "imageserver/filter/neighbourhood_filter.h"

namespace orv {
namespace {

using Picture = std::vector<std::vector<COLORREF>>;

// The picture is taken by value and serves as both source and destination, so the filter has to
// hold on to the original lines it still needs after their results are written. There must be at
// least one line, because the width comes from the first.
Picture Filter(FilterKind kind, Picture picture) {
    const int h = static_cast<int>(picture.size()), w = static_cast<int>(picture[0].size());
    std::vector<int> written;
    FilterPicture(
        kind, w, h, [&](int y, COLORREF* c) { std::copy(picture[y].begin(), picture[y].end(), c); },
        [&](int y, const COLORREF* c) {
            written.push_back(y);
            std::copy(c, c + w, picture[y].begin());
        });
    // One write is expected per line. The order of the writes is recorded but not asserted.
    EXPECT_EQ(static_cast<int>(written.size()), h);
    return picture;
}

// The definition: each channel from the 9 or 25 clamped neighbours of the unfiltered picture.
int Reference(FilterKind kind, const Picture& p, int x, int y, int shift) {
    const int h = static_cast<int>(p.size()), w = static_cast<int>(p[0].size());
    // The neighbourhood is n by n, and its values are gathered row by row, so the indices used
    // below are positions in that square: for n = 3 the centre is 4.
    const int r = FilterRadius(kind), n = 2 * r + 1;
    std::vector<int> v;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            // Clamping repeats the border pixels: at x = 0 the neighbour at dx = -1 is column 0
            // again. Only one channel is kept, chosen by the shift.
            v.push_back((p[std::clamp(y + dy, 0, h - 1)][std::clamp(x + dx, 0, w - 1)] >> shift) & 0xFF);
        }
    }
    auto sum = [&](std::initializer_list<int> idx) {
        int s = 0;
        for (int i : idx) s += v[i];
        return s;
    };
    // 9 / 2 = 4 and 25 / 2 = 12 are both the centre. It is read before the median case sorts the
    // values and destroys their positions.
    const int c = v[n * n / 2];
    // e sums the four direct neighbours and k the four diagonal ones. The indices fit only the 3 x
    // 3 square, so both stay 0 for radius 2, where no formula uses them.
    const int e = n == 3 ? sum({1, 3, 5, 7}) : 0, k = n == 3 ? sum({0, 2, 6, 8}) : 0;
    int total = 0;
    for (int i : v) total += i;
    switch (kind) {
        case FilterKind::BlurGauss3:
            return (k + 2 * e + 4 * c) >> 4;
        case FilterKind::BlurMean3:
            return total / 9;
        case FilterKind::BlurGauss5: {
            // The weights add up to 44 (rows of 6, 8, 16, 8 and 6), which is the divisor below, so
            // a flat area keeps its value.
            const int weights[25] = {1, 1, 2, 1, 1, 1, 2, 2, 2, 1, 2, 2, 8,
                                     2, 2, 1, 2, 2, 2, 1, 1, 1, 2, 1, 1};
            int s = 0;
            for (int i = 0; i < 25; ++i) s += weights[i] * v[i];
            return s / 44;
        }
        case FilterKind::BlurMean5:
            return total / 25;
        case FilterKind::Median3:
        case FilterKind::Median5: {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        }
        case FilterKind::SharpenSoft4: {
            // The weights add up to 10 - 4 = 6, the divisor. This kernel saturates: 1535 / 6 is
            // still 255, while 1536 / 6 would be 256, so the upper limit applies from there on.
            const int a = 10 * c - e;
            return a < 0 ? 0 : a >= 1536 ? 255 : a / 6;
        }
        case FilterKind::SharpenSoft8:
            // The weights add up to 12 - 8 = 4, hence the shift by 2. Results outside a byte wrap
            // instead of saturating: a black centre among white neighbours gives -2040 / 4 = -510,
            // whose low byte is 2.
            return ((12 * c - e - k) >> 2) & 0xFF;
        case FilterKind::Sharpen4:
            return (5 * c - e) & 0xFF;
        case FilterKind::Sharpen8:
            // This wraps too: a white centre among black neighbours gives 9 x 255 = 2295, whose
            // low byte is 247.
            return (9 * c - e - k) & 0xFF;
    }
    // No channel can be -1, so a kind without a case above fails the comparison.
    return -1;
}

// The loops over all kernels use this list, so a new kind is tested only once it is added here.
constexpr FilterKind kAll[] = {FilterKind::BlurGauss3,   FilterKind::BlurMean3,    FilterKind::BlurGauss5,
                               FilterKind::BlurMean5,    FilterKind::Median3,      FilterKind::Median5,
                               FilterKind::SharpenSoft4, FilterKind::SharpenSoft8, FilterKind::Sharpen4,
                               FilterKind::Sharpen8};

TEST(NeighbourhoodFilter, EveryKernelMatchesItsDefinitionOnNoise) {
    std::mt19937 random(7);
    // The sizes include pictures smaller than the kernels: in 1 x 1 every neighbour clamps to the
    // same pixel, and 2 x 5 is narrower than both 3 and 5.
    for (const auto& [w, h] :
         {std::pair{9, 7}, std::pair{1, 1}, std::pair{3, 1}, std::pair{2, 5}, std::pair{130, 4}}) {
        Picture noise(static_cast<std::size_t>(h), std::vector<COLORREF>(static_cast<std::size_t>(w)));
        for (auto& row : noise) {
            for (auto& c : row) c = random() & 0xFFFFFF;
        }
        for (FilterKind kind : kAll) {
            const Picture out = Filter(kind, noise);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    for (int shift : {0, 8, 16}) {
                        // A fatal assertion stops at the first wrong channel, since one faulty
                        // kernel could otherwise report thousands of pixels.
                        ASSERT_EQ(static_cast<int>((out[y][x] >> shift) & 0xFF),
                                  Reference(kind, noise, x, y, shift))
                            << "kind " << static_cast<int>(kind) << " " << w << "x" << h << " at " << x << ","
                            << y;
                    }
                }
            }
        }
    }
}

// A picture stored as interleaved bytes, step bytes per pixel (channels red, green, blue at bytes
// 2, 1, 0 and a fourth byte for step 4), read and written in the interleaved layout; with direct,
// the results are stored straight into its lines.
class InterleavedLines final : public FilterLines {
  public:
    InterleavedLines(const Picture& picture, int step, bool direct)
        : m_step(step), m_width(static_cast<int>(picture[0].size())), m_direct(direct) {
        for (const auto& line : picture) {
            std::vector<std::uint8_t> bytes;
            for (COLORREF c : line) {
                bytes.insert(bytes.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
                // The fourth byte gets varying content, so mixing it into a colour channel would
                // disturb the result. Colours() never reads it.
                if (step == 4)
                    bytes.push_back(GetRValue(c) ^ GetBValue(c));
            }
            m_lines.push_back(bytes);
        }
    }
    void Read(int line, std::uint8_t* const* rows) override {
        // In this layout all channels lie in a single row, so only rows[0] is used.
        std::copy(m_lines[line].begin(), m_lines[line].end(), rows[0]);
    }
    void Write(int line, const std::uint8_t* const* rows) override {
        std::copy(rows[0], rows[0] + m_lines[line].size(), m_lines[line].begin());
    }
    // A null pointer sends the results through Write instead. The pointers stay valid during
    // filtering because m_lines no longer changes size after construction.
    std::uint8_t* Direct(int line) override { return m_direct ? m_lines[line].data() : nullptr; }
    Picture Colours() const {
        Picture out;
        for (const auto& bytes : m_lines) {
            std::vector<COLORREF> line;
            for (int x = 0; x < m_width; ++x)
                line.push_back(RGB(bytes[m_step * x + 2], bytes[m_step * x + 1], bytes[m_step * x]));
            out.push_back(line);
        }
        return out;
    }

  private:
    int m_step, m_width;
    bool m_direct;
    std::vector<std::vector<std::uint8_t>> m_lines;
};

TEST(NeighbourhoodFilter, InterleavedPixelsFilterLikeChannelRows) {
    std::mt19937 random(11);
    // Lines within one block of the kernels, across two, of exactly two (128 pixels of 4 bytes), and
    // of several pieces worked between prefetches of the next line (700 pixels).
    for (const auto& [w, h] : {std::pair{70, 4}, std::pair{1, 3}, std::pair{5, 6}, std::pair{100, 3},
                               std::pair{128, 3}, std::pair{700, 4}}) {
        Picture noise(static_cast<std::size_t>(h), std::vector<COLORREF>(static_cast<std::size_t>(w)));
        for (auto& row : noise) {
            for (auto& c : row) c = random() & 0xFFFFFF;
        }
        for (FilterKind kind : kAll) {
            for (int step : {3, 4}) {
                for (bool direct : {false, true}) {
                    // Filtering overwrites the stored lines, so each combination starts from a
                    // fresh copy of the noise.
                    InterleavedLines lines(noise, step, direct);
                    // The layout describes one row with step bytes per pixel.
                    FilterPicture(kind, w, h, FilterLayout{1, step}, lines);
                    EXPECT_EQ(lines.Colours(), Filter(kind, noise))
                        << static_cast<int>(kind) << " step " << step << (direct ? " direct " : " ") << w;
                }
            }
        }
    }
}

TEST(NeighbourhoodFilter, OneColourStaysUnderEveryKernel) {
    // Every kernel's weights sum to its divisor, so 200 stays 200: with Sharpen8, 9 x 200 - 8 x
    // 200. Clamped borders make this hold at the edges as well.
    const Picture flat(6, std::vector<COLORREF>(6, RGB(12, 200, 255)));
    for (FilterKind kind : kAll) EXPECT_EQ(Filter(kind, flat), flat) << static_cast<int>(kind);
}

TEST(NeighbourhoodFilter, SingleWhitePixel) {
    Picture dot(5, std::vector<COLORREF>(5, 0));
    dot[2][2] = RGB(255, 255, 255);
    auto grey = [](int v) { return RGB(v, v, v); };
    const Picture gauss = Filter(FilterKind::BlurGauss3, dot);
    // The weights 4, 2 and 1 out of 16 give 1020 / 16 = 63, 510 / 16 = 31 and 255 / 16 = 15, all
    // rounded down.
    EXPECT_EQ(gauss[2][2], grey(63));
    EXPECT_EQ(gauss[1][2], grey(31));
    EXPECT_EQ(gauss[2][3], grey(31));
    EXPECT_EQ(gauss[1][1], grey(15));
    EXPECT_EQ(gauss[0][0], grey(0));
    const Picture sharp = Filter(FilterKind::Sharpen4, dot);
    EXPECT_EQ(sharp[2][2], grey(251));  // 1275 wraps
    EXPECT_EQ(sharp[2][1], grey(1));    // -255 wraps
    // This kernel leaves out the diagonal neighbours, so the white pixel has no effect here.
    EXPECT_EQ(sharp[1][1], grey(0));
}

}  // namespace
}  // namespace orv
