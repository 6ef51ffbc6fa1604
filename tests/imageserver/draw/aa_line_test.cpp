// The antialiased line: its coverage profile, the pixels of its scan window, its blending, and its
// clipped scan against the whole scan.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "imageserver/draw/aa_line.h"
#include "imageserver/draw/aa_profile.h"
#include "tests/imageserver/draw/reference_lines.h"
#include "tests/imageserver/draw/value_grid.h"

namespace {

constexpr int kWhite = 0xFFFFFF;

// The radii lie 0.75 on either side of half the width: 3.0 gives 1.5 - 0.75 and 1.5 + 0.75. The
// slope is the peak times 0.6666, so a width of 1.0 with peak 0.4 gives 0.26664.
TEST(AntialiasedLine, ProfileOfWidths) {
    struct SCase {
        double w, rIn, rOut, peak, slope;
        // The expected halfWidth, which is the number of pixel lines scanned on each side of the
        // line: 3 gives the 7 lines of the 3.0 case in HorizontalCoverages.
        long o;
    };
    const std::vector<SCase> cases = {
        {1.0, -0.25, 1.25, 0.4, 0.26664, 1},
        {2.5, 0.5, 2.0, 1.0, 0.6666, 2},
        {3.0, 0.75, 2.25, 1.0, 0.6666, 3},
    };
    for (const SCase& c : cases) {
        const SCoverageProfile p = SCoverageProfile::ForWidth(c.w);
        EXPECT_DOUBLE_EQ(p.rIn, c.rIn) << c.w;
        EXPECT_DOUBLE_EQ(p.rOut, c.rOut) << c.w;
        EXPECT_DOUBLE_EQ(p.peak, c.peak) << c.w;
        EXPECT_DOUBLE_EQ(p.slope, c.slope) << c.w;
        EXPECT_EQ(p.halfWidth, c.o) << c.w;
    }
    // A huge width is capped at 2^40. Converting 1e300 to long directly would be undefined, as the
    // value does not fit.
    EXPECT_EQ(SCoverageProfile::ForWidth(1e300).halfWidth, 1L << 40);
}

// A white horizontal line from (0, 5) to (10, 5) on black: the grey of each line of pixels, the
// columns it spans, and the scan window it reads and writes.
TEST(AntialiasedLine, HorizontalCoverages) {
    // Coverage falls with the distance d from the line as (rOut - d) x slope, limited to the peak.
    // For width 3.0, distance 1 gives (2.25 - 1) x 0.6666 = 0.83325, distance 2 gives 0.16665, and
    // distance 3 gives nothing.
    struct SCase {
        double w;
        int lastColumn;
        std::vector<int> greyOfLines;  // lines 5 - k .. 5 + k, outermost first
        // Counts writes, not visible pixels: the outermost lines of the wider cases are written
        // with coverage 0 and stay black.
        long windowPixels;
    };
    const std::vector<SCase> cases = {
        // 255 x 0.06666 = 16.998, 255 x 0.3333 = 84.99
        {1.0, 10, {16, 84, 16}, 11 * 3},
        // narrow variant, cut two columns shorter: 255 x 0.6666 = 169.98; lines 3 and 7 at coverage 0
        {2.5, 9, {0, 169, 255, 169, 0}, 10 * 5},
        // 255 x 0.16665 = 42.49, 255 x 0.83325 = 212.48
        {3.0, 11, {0, 42, 212, 255, 212, 42, 0}, 12 * 7},
    };
    for (const SCase& c : cases) {
        CValueGrid grid(20, 12);
        DrawAntialiasedLine(CPixelTarget(grid, 20, 12), 0.0, 5.0, 10.0, 5.0, c.w, RGB(255, 255, 255));
        // The list has an odd length with the line itself in the middle, so 7 entries give half =
        // 3 and index y - 5 + half runs from 0 to 6.
        const int half = static_cast<int>(c.greyOfLines.size() / 2);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 20; ++x) {
                const bool inSpan = x <= c.lastColumn && y >= 5 - half && y <= 5 + half;
                const int grey = inSpan ? c.greyOfLines[y - 5 + half] : 0;
                // Multiplying by 0x010101 repeats the grey in all three channels.
                ASSERT_EQ(grid.At(x, y), grey * 0x010101) << "width " << c.w << " at " << x << ", " << y;
            }
        }
        EXPECT_EQ(grid.Writes(), c.windowPixels) << "width " << c.w;
    }
}

TEST(AntialiasedLine, BlendFloorsEachChannelTowardsMinusInfinity) {
    CValueGrid grid(4, 4, kWhite);
    // 255 + floor(-255 x 0.33) = 255 - 85; green moves up from 0x80 to 0xFF: 128 + floor(127 x 0.33)
    grid.SetValue(1, 1, 0xFF80FF);
    BlendPixel(grid, 4, 4, 1, 1, RGB(0, 255, 0), 0.33);
    // Cutting -84.15 towards zero would give 255 - 84 = 171 for red and blue, so 170 tells the two
    // roundings apart. Green moves up by 41.91, which becomes 41.
    EXPECT_EQ(grid.At(1, 1), (170 << 16) | (169 << 8) | 170);
    // Outside: nothing is read or written.
    const long writes = grid.Writes();
    // Column 4 is the first one past the right edge and row -1 the last one above the top. Full
    // coverage is used so that a stray write could not go unnoticed.
    BlendPixel(grid, 4, 4, 4, 0, RGB(0, 0, 0), 1.0);
    BlendPixel(grid, 4, 4, 0, -1, RGB(0, 0, 0), 1.0);
    EXPECT_EQ(grid.Writes(), writes);
}

// A vertical line must give the horizontal picture with x and y exchanged, so the scan by rows is
// checked against the scan by columns. A line with equal ends has no direction to measure
// distances from, and must not write at all.
TEST(AntialiasedLine, SteepLineScansRowsAndEqualEndsDrawNothing) {
    CValueGrid steep(12, 20), transposed(20, 12), dot(8, 8);
    DrawAntialiasedLine(CPixelTarget(steep, 12, 20), 5.0, 0.0, 5.0, 10.0, 3.0, RGB(255, 255, 255));
    DrawAntialiasedLine(CPixelTarget(transposed, 20, 12), 0.0, 5.0, 10.0, 5.0, 3.0, RGB(255, 255, 255));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(steep.At(x, y), transposed.At(y, x)) << x << ", " << y;
    DrawAntialiasedLine(CPixelTarget(dot, 8, 8), 3.5, 3.5, 3.5, 3.5, 3.0, RGB(255, 255, 255));
    EXPECT_EQ(dot.Writes(), 0);
}

// The clipped drawing must agree with the reference in the changed area, in each pixel and in the
// number of writes. The fixed lines cover both directions, steep and flat slopes, a very wide pen
// and width 0.
TEST(AntialiasedLine, ClippedScanMatchesTheWholeScan) {
    struct SLine {
        double x1, y1, x2, y2, w;
    };
    std::vector<SLine> lines = {
        {-3000.25, -1000.5, 3000.75, 1030.125, 1.0}, {3000.5, 20.5, -3000.5, 24.25, 3.0},
        {-900.0, 4000.0, 40.0, -3000.0, 2.5},        {10.3, -2000.7, 50.9, 2600.1, 7.5},
        {-500.0, -500.0, 600.0, 600.0, 40.0},        {-100.0, 23.0, 200.0, 23.0, 0.0},
    };
    // Random lines through a random point of the image, reaching far beyond it on both sides.
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> px(0.0, 53.0), py(0.0, 41.0), dir(-40.0, 40.0), reach(20.0, 60.0),
        width(0.0, 12.0);
    for (int k = 0; k < 300; ++k) {
        const double x = px(random), y = py(random), dx = dir(random), dy = dir(random);
        const double before = reach(random), after = reach(random);
        // The ends lie 20 to 60 times the direction vector away from the chosen point, on opposite
        // sides. With a component of 40 that is up to 2400 pixels beyond a 53 x 41 image.
        lines.push_back({x - before * dx, y - before * dy, x + after * dx, y + after * dy, width(random)});
    }

    size_t crossing = 0;
    for (const SLine& l : lines) {
        CValueGrid clipped(53, 41, 0x203040), reference(53, 41, 0x203040);
        DrawAntialiasedLine(CPixelTarget(clipped, 53, 41), l.x1, l.y1, l.x2, l.y2, l.w, RGB(250, 10, 130));
        ReferenceAntialiasedLine(reference, l.x1, l.y1, l.x2, l.y2, l.w, RGB(250, 10, 130));
        // A line that misses the image makes both grids trivially equal, so the lines that do
        // change something are counted.
        if (!reference.Changed(0x203040).empty())
            ++crossing;
        ASSERT_EQ(clipped.Changed(0x203040), reference.Changed(0x203040))
            << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2 << " width " << l.w;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 53; ++x) ASSERT_EQ(clipped.At(x, y), reference.At(x, y)) << x << ", " << y;
        // Equal colours can hide a pixel written twice or written with coverage 0; the write
        // counts show it.
        EXPECT_EQ(clipped.Writes(), reference.Writes());
    }
    // At least nine in ten lines must have touched the image; for the 306 lines here that is 275.
    EXPECT_GE(crossing, lines.size() * 9 / 10);
}

// The ends span the whole 32-bit range, and every second line has a width of up to ten million.
// Whatever the line, the writes may not exceed the image's 551 pixels.
TEST(AntialiasedLine, FarPointsAndWideLinesScanAtMostTheImage) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> any(-2147483648.0, 2147483647.0), width(0.0, 1e7);
    for (int k = 0; k < 200; ++k) {
        CValueGrid grid(29, 19);
        DrawAntialiasedLine(CPixelTarget(grid, 29, 19), any(random), any(random), any(random), any(random),
                            k % 2 ? width(random) : 1.5, RGB(9, 9, 9));
        EXPECT_LE(grid.Writes(), 29L * 19) << k;
    }
}

}  // namespace
