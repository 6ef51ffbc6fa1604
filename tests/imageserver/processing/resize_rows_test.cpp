// The nearest-pixel mappings and the smooth resize, on rows of colours.
#include <gtest/gtest.h>

#include <vector>

#include "imageserver/scale/resize_mapping.h"
#include "imageserver/scale/smooth_resize.h"

namespace orv {
namespace {

TEST(NearestResizeMapping, ColumnsAndLinesOfTheKnownSizes) {
    struct Case {
        int w, h, w2, h2;
        std::vector<int> columns, lines;
    };
    // The enlarging cases equal i x (old - 1) / (new - 1) rounded down: from 3 to 5 columns,
    // column 3 takes 3 x 2 / 4 = 1.5, so 1, and the last new column reaches the last old one.
    // Reducing follows other steps: from 5 to 2 the last column takes 3, not 4. A single result
    // takes pixel 0.
    const Case cases[] = {
        {3, 1, 5, 1, {0, 0, 1, 1, 2}, {0}},
        {5, 1, 2, 1, {0, 3}, {0}},
        {1, 2, 1, 7, {0}, {0, 0, 0, 0, 0, 0, 1}},
        {6, 2, 4, 5, {0, 2, 4, 5}, {0, 0, 0, 0, 1}},
        {4, 4, 1, 1, {0}, {0}},
    };
    for (const Case& c : cases) {
        const ResizeMapping m = NearestResizeMapping(c.w, c.h, c.w2, c.h2);
        EXPECT_EQ(m.columns, c.columns) << c.w << "x" << c.h << " -> " << c.w2 << "x" << c.h2;
        EXPECT_EQ(m.lines, c.lines) << c.w << "x" << c.h << " -> " << c.w2 << "x" << c.h2;
    }
}

// Runs the smooth resize on a picture of red channels given line by line.
std::vector<std::vector<int>> SmoothRed(const std::vector<std::vector<int>>& src, int w2, int h2) {
    // The width comes from the first line, so src needs at least one line and all lines must be
    // equally long.
    const int w = static_cast<int>(src[0].size()), h = static_cast<int>(src.size());
    std::vector<std::vector<int>> out(static_cast<std::size_t>(h2));
    std::vector<int> reads;
    SmoothResize(
        w, h, w2, h2,
        [&](int line, COLORREF* colours) {
            reads.push_back(line);
            // Blue runs against red and green is zero, so a channel spilling into another changes
            // a checked value.
            for (int x = 0; x < w; ++x) colours[x] = RGB(src[line][x], 0, 255 - src[line][x]);
        },
        [&](int line, const COLORREF* colours) {
            for (int x = 0; x < w2; ++x) {
                // Appending also checks the writer: a line delivered twice becomes too long, and a
                // skipped one stays empty.
                out[line].push_back(GetRValue(colours[x]));
                EXPECT_EQ(GetGValue(colours[x]), 0);
            }
        });
    // Every source line is read at most once, in order.
    for (std::size_t i = 1; i < reads.size(); ++i) EXPECT_LT(reads[i - 1], reads[i]);
    return out;
}

TEST(SmoothResize, KnownPictures) {
    struct Case {
        std::vector<std::vector<int>> src;
        int w2, h2;
        std::vector<std::vector<int>> expected;
    };
    const Case cases[] = {
        {{{0, 90}, {30, 60}}, 4, 4, {{0, 30, 60, 90}, {10, 33, 56, 80}, {20, 36, 53, 70}, {30, 40, 50, 60}}},
        {{{0, 10, 20, 30, 40}}, 2, 1, {{10, 35}}},
        {{{0, 100}}, 5, 1, {{0, 25, 50, 75, 100}}},
        {{{0, 40, 80, 120, 160}, {200, 200, 200, 200, 200}}, 2, 3, {{60, 160}, {130, 180}, {200, 200}}},
        {{{10, 20}, {30, 40}, {50, 60}, {70, 80}}, 1, 2, {{25}, {65}}},
        {{{7}}, 3, 2, {{7, 7, 7}, {7, 7, 7}}},
    };
    for (const Case& c : cases) EXPECT_EQ(SmoothRed(c.src, c.w2, c.h2), c.expected);
}

TEST(SmoothResize, BlueChannelIsResizedOnItsOwn) {
    std::vector<int> blues;
    // Blue falls while red rises. A result copied from red would read 0, 50, 100 instead of 200,
    // 100, 0.
    SmoothResize(
        2, 1, 3, 1, [](int, COLORREF* c) { c[0] = RGB(0, 0, 200), c[1] = RGB(100, 0, 0); },
        [&](int, const COLORREF* c) {
            for (int x = 0; x < 3; ++x) blues.push_back(GetBValue(c[x]));
        });
    EXPECT_EQ(blues, (std::vector<int>{200, 100, 0}));
}

}  // namespace
}  // namespace orv
