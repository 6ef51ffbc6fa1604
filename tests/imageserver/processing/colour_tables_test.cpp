// The channel functions and colour functions of the colour adjustments.
#include <gtest/gtest.h>

#include <cstdint>

#include "imageserver/colors/channel_tables.h"

namespace orv {
namespace {

// Checks the arithmetic of the colour adjustments without an image object. Channel adjustments are
// tables indexed by the old channel value, built from a setting or from a histogram, while hue and
// saturation need all three channels at once and are functions on a whole colour. The expected
// numbers are exact, so a change in rounding or clamping shows here.
TEST(ChannelTables, KnownValues) {
    struct Case {
        const char* name;
        ChannelTable table;
        int in, out;
    };
    // The huge brightness would overflow an int if simply added to the channel value, yet it must
    // end at 255. Difference is the distance from the given level: 255 - 55 = 200 and 100 - 30 =
    // 70.
    const Case cases[] = {
        {"brightness +10 clamps", BrightnessTable(10), 250, 255},
        {"brightness -10 clamps", BrightnessTable(-10), 5, 0},
        {"brightness huge", BrightnessTable(2147483647), 1, 255},
        {"contrast 0", ContrastTable(0), 77, 77},
        {"contrast 100 low", ContrastTable(100), 127, 0},
        {"contrast 100 high", ContrastTable(100), 128, 255},
        {"contrast -100", ContrastTable(-100), 3, 128},
        {"contrast 50 low", ContrastTable(50), 64, 0},
        {"contrast 50 high", ContrastTable(50), 192, 255},
        {"contrast 50 middle", ContrastTable(50), 128, 128},
        {"contrast beyond 100", ContrastTable(250), 200, 255},
        {"gamma 1", GammaTable(1), 99, 99},
        {"gamma 2", GammaTable(2), 64, 127},
        {"difference white", DifferenceTable(255), 55, 200},
        {"difference", DifferenceTable(100), 30, 70},
    };
    for (const Case& c : cases) EXPECT_EQ(c.table[c.in], c.out) << c.name;
    for (int v = 0; v < 256; ++v) ASSERT_EQ(ContrastTable(0)[v], v);
}

TEST(ChannelTables, EqualizeAndAutoLevels) {
    std::uint32_t counts[256] = {};
    counts[10] = 500;
    counts[20] = 500;
    const ChannelTable eq = EqualizeTable(counts);
    EXPECT_EQ(eq[9], 0);
    EXPECT_EQ(eq[10], 127);  // 500 x 255 / 1000
    EXPECT_EQ(eq[20], 255);
    EXPECT_EQ(eq[255], 255);

    // 10,000 pixels spread over 50..149: the cuts are 10 pixels at each end.
    std::uint32_t spread[256] = {};
    for (int v = 50; v < 150; ++v) spread[v] = 100;
    // Level 50 and level 149 each hold 100 pixels, more than a cut of 10, so the range stays 50 to
    // 149. The top gives 99 x 659 = 65241, and >> 8 makes that 254; levels above the range go to
    // 255.
    const ChannelTable levels = AutoLevelsTable(spread);
    EXPECT_EQ(levels[50], 0);  // lo = 50, n = 107: F = 65280 / 99
    EXPECT_EQ(levels[149], (99 * (65280 / 99)) >> 8);
    EXPECT_EQ(levels[200], 255);

    std::uint32_t one[256] = {};
    one[77] = 5000;
    EXPECT_EQ(AutoLevelsTable(one)[77], 77);  // no room between the cuts: unchanged
}

TEST(ColourFunctions, HueAndSaturation) {
    EXPECT_EQ(ShiftHueOf(RGB(255, 0, 0), 0.5), RGB(0, 255, 255));
    EXPECT_EQ(ShiftHueOf(RGB(255, 0, 0), 0.0), RGB(255, 0, 0));
    // A grey has no hue to turn, so it must come back unchanged.
    EXPECT_EQ(ShiftHueOf(RGB(90, 90, 90), 0.3), RGB(90, 90, 90));
    EXPECT_EQ(SaturationChange(-1)(RGB(255, 0, 0)), RGB(84, 84, 84));
    EXPECT_EQ(SaturationChange(0)(RGB(255, 0, 0)), RGB(255, 0, 0));
    EXPECT_EQ(SaturationChange(1)(RGB(200, 100, 100)), RGB(255, 68, 68));
}

}  // namespace
}  // namespace orv
