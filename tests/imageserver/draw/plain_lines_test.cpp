// The one-pixel and square-pen lines: the pixels they draw, the writes they spend, and their clipped
// walks against the whole walk.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>
#include <vector>

#include "imageserver/draw/plain_lines.h"
#include "tests/imageserver/draw/reference_lines.h"
#include "tests/imageserver/draw/value_grid.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;
constexpr int kInk = 7;

struct SPlainCase {
    const char* name;
    int width, height;
    int x1, y1, x2, y2, pen;
    Pixels expected;
};

Pixels Rect(int x0, int y0, int x1, int y1) {
    Pixels p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) p.insert({x, y});
    return p;
}

void Draw(CValueGrid& grid, int x1, int y1, int x2, int y2, int pen) {
    if (pen == 1)
        DrawOnePixelLine(CPixelTarget(grid, grid.Width(), grid.Height()), x1, y1, x2, y2, kInk);
    else
        DrawSquarePenLine(CPixelTarget(grid, grid.Width(), grid.Height()), x1, y1, x2, y2, pen, kInk);
}

TEST(PlainLines, DrawTheirPixels) {
    const std::vector<SPlainCase> cases = {
        {"bresenham example",
         16,
         16,
         2,
         3,
         9,
         6,
         1,
         {{2, 3}, {3, 3}, {4, 4}, {5, 4}, {6, 5}, {7, 5}, {8, 6}}},
        {"bresenham example backwards",
         16,
         16,
         9,
         6,
         2,
         3,
         1,
         {{9, 6}, {8, 6}, {7, 5}, {6, 5}, {5, 4}, {4, 4}, {3, 3}}},
        {"steep", 16, 16, 1, 1, 3, 6, 1, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {3, 5}}},
        {"coinciding end points", 16, 16, 5, 5, 5, 5, 1, {}},
        {"end point not drawn", 16, 16, 5, 5, 6, 5, 1, {{5, 5}}},
        {"clipped on the left", 4, 4, -2, 1, 3, 1, 1, {{0, 1}, {1, 1}, {2, 1}}},
        {"wholly outside", 4, 4, -9, -1, 9, -1, 1, {}},
        {"pen 2 dot", 16, 16, 5, 5, 5, 5, 2, Rect(5, 5, 6, 6)},
        {"pen 2 clipped", 3, 3, 0, 0, 3, 0, 2, Rect(0, 0, 2, 1)},
        {"pen 3 dot", 16, 16, 5, 5, 5, 5, 3, Rect(4, 4, 6, 6)},
        {"pen 4 reaches further right and down", 16, 16, 5, 5, 5, 5, 4, Rect(4, 4, 7, 7)},
        {"pen 3 horizontal", 16, 16, 2, 5, 6, 5, 3, Rect(1, 4, 7, 6)},
    };
    for (const SPlainCase& c : cases) {
        CValueGrid grid(c.width, c.height);
        Draw(grid, c.x1, c.y1, c.x2, c.y2, c.pen);
        EXPECT_EQ(grid.Changed(), c.expected) << c.name;
    }
}

TEST(PlainLines, SquarePenCoversTheWholeUnionInBothDirections) {
    CValueGrid forward(32, 32), backward(32, 32), reference(32, 32);
    Draw(forward, 10, 10, 20, 14, 3);
    Draw(backward, 20, 14, 10, 10, 3);
    ReferenceSquarePenLine(reference, 10, 10, 20, 14, 3, kInk);
    EXPECT_EQ(forward.Changed().size(), 47u);
    EXPECT_EQ(forward.Changed(), backward.Changed());
    EXPECT_EQ(forward.Changed(), reference.Changed());
}

TEST(PlainLines, SquarePenWritesEachPixelOnce) {
    // A diagonal line of n steps with a w-wide pen: the shape of its squares, each pixel written once,
    // not a stamp at the start and two edges per step.
    const int n = 100, w = 9;
    CValueGrid grid(200, 200);
    Draw(grid, 20, 20, 20 + n, 20 + n, w);
    EXPECT_EQ(grid.Changed().size(), static_cast<size_t>(w * w + 2 * n * w - n));
    EXPECT_EQ(grid.Writes(), static_cast<long>(grid.Changed().size()));
}

// The clipped walks against the whole walk, for lines that start and end far outside the image.
TEST(PlainLines, ClippedWalkMatchesTheWholeWalk) {
    struct SLine {
        int x1, y1, x2, y2, pen;
    };
    std::vector<SLine> lines = {
        {-3000, -1000, 3000, 1030, 1}, {3000, 1030, -3000, -1000, 1}, {-1500, 4000, 40, -3000, 1},
        {-5000, 21, 5000, 22, 1},      {-4000, -4000, 4000, 4000, 5}, {4000, 30, -4000, 10, 4},
        {-700, 90, 900, -60, 200},     {900, -60, -700, 90, 201},     {10, -3000, 30, 3000, 64},
        {-3000, 3000, 3000, -3000, 3}, {40, 300, 41, -300, 150},      {-2000, -10, 2000, 80, 1000},
    };
    // Random lines through a random pixel of the image, reaching far beyond it on both sides.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> px(0, 60), py(0, 46), dir(-40, 40), reach(20, 80), pen(1, 40);
    for (int k = 0; k < 400; ++k) {
        const int x = px(random), y = py(random), dx = dir(random), dy = dir(random);
        const int before = reach(random), after = reach(random);
        lines.push_back(
            {x - before * dx, y - before * dy, x + after * dx, y + after * dy, k % 2 ? 1 : pen(random)});
    }

    size_t crossing = 0;
    for (const SLine& l : lines) {
        CValueGrid clipped(61, 47), reference(61, 47);
        Draw(clipped, l.x1, l.y1, l.x2, l.y2, l.pen);
        if (l.pen == 1)
            ReferenceOnePixelLine(reference, l.x1, l.y1, l.x2, l.y2, kInk);
        else
            ReferenceSquarePenLine(reference, l.x1, l.y1, l.x2, l.y2, l.pen, kInk);
        if (!reference.Changed().empty())
            ++crossing;
        ASSERT_EQ(clipped.Changed(), reference.Changed())
            << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2 << " pen " << l.pen;
    }
    EXPECT_GE(crossing, lines.size() * 9 / 10);
}

// Short lines in every direction, wholly inside the image, touching its edges or just crossing them,
// for the pens the drawing turtle uses most and wide ones: the same pixels as the reference walk, and
// a square pen writes each of them once.
TEST(PlainLines, ShortLinesAtAndNearTheEdgesMatchTheWholeWalk) {
    const int width = 12, height = 10;
    for (const int pen : {1, 2, 3, 4, 8, 11}) {
        for (const auto& [x, y] :
             std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {6, 5}, {11, 9}, {10, 8}}) {
            for (int dx = -6; dx <= 6; ++dx) {
                for (int dy = -6; dy <= 6; ++dy) {
                    CValueGrid drawn(width, height), reference(width, height);
                    Draw(drawn, x, y, x + dx, y + dy, pen);
                    if (pen == 1)
                        ReferenceOnePixelLine(reference, x, y, x + dx, y + dy, kInk);
                    else
                        ReferenceSquarePenLine(reference, x, y, x + dx, y + dy, pen, kInk);
                    ASSERT_EQ(drawn.Changed(), reference.Changed())
                        << x << "," << y << " - " << x + dx << "," << y + dy << " pen " << pen;
                    if (pen >= 2) {
                        ASSERT_EQ(drawn.Writes(), static_cast<long>(drawn.Changed().size()));
                    }
                }
            }
        }
    }
}

TEST(PlainLines, ExtremeEndPointsCostOnlyTheirInsidePart) {
    // Lines across the whole 32-bit range: walked in full they would take billions of steps.
    CValueGrid horizontal(50, 40), diagonal(50, 40), wide(50, 40);
    Draw(horizontal, INT32_MIN, 7, INT32_MAX, 7, 1);
    EXPECT_EQ(horizontal.Changed(), Rect(0, 7, 49, 7));
    Draw(diagonal, -2000000000, -2000000000, 2000000000, 2000000000, 1);
    Pixels diag;
    for (int k = 0; k < 40; ++k) diag.insert({k, k});
    EXPECT_EQ(diagonal.Changed(), diag);
    Draw(wide, INT32_MIN, INT32_MIN / 2, INT32_MAX, INT32_MAX / 2, INT32_MAX);
    EXPECT_EQ(wide.Changed(), Rect(0, 0, 49, 39));
    EXPECT_LE(wide.Writes(), 50L * 40 * 4);
    // Square pens along either axis: one write per pixel of the clipped rectangle.
    CValueGrid levelPen(50, 40), plumbPen(50, 40);
    Draw(levelPen, INT32_MAX, 7, INT32_MIN, 7, 4);
    EXPECT_EQ(levelPen.Changed(), Rect(0, 6, 49, 9));
    EXPECT_EQ(levelPen.Writes(), 50L * 4);
    Draw(plumbPen, 3, INT32_MIN, 3, INT32_MAX, 3);
    EXPECT_EQ(plumbPen.Changed(), Rect(2, 0, 4, 39));
    EXPECT_EQ(plumbPen.Writes(), 3L * 40);

    // A pen far wider than the image, along a short diagonal (a tiny unit step with "Line Width"
    // 100000): the picture once, however many steps the walk takes, and not a stamp per step.
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{3, 1}, {-2, 5}, {40, -39}, {-7, -7}}) {
        CValueGrid grid(50, 40);
        Draw(grid, 25, 20, 25 + dx, 20 + dy, 100000);
        EXPECT_EQ(grid.Changed(), Rect(0, 0, 49, 39));
        EXPECT_EQ(grid.Writes(), 50L * 40) << dx << "," << dy;
    }

    // Random end points and pens anywhere in the 32-bit range: each line stays within the image and
    // costs at most one pass over it.
    std::mt19937 random(99);
    std::uniform_int_distribution<int> any(INT32_MIN, INT32_MAX), pen(1, INT32_MAX);
    for (int k = 0; k < 200; ++k) {
        CValueGrid grid(23, 17);
        Draw(grid, any(random), any(random), any(random), any(random),
             k % 3 == 0 ? 1 : pen(random) >> (k % 31));
        EXPECT_LE(grid.Writes(), 23L * 17) << k;
    }
}

}  // namespace
