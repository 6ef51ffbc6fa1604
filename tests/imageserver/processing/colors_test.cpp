// IImageColors on image objects: adjustments on direct and palette depths, histograms, bounds and
// palette changes.
#include <gtest/gtest.h>

#include <functional>

#include "tests/imageserver/processing/test_image.h"

namespace orvtest {
namespace {

using Adjust = std::function<HRESULT(IImageColors*)>;

// Calls IImageColors on small pictures held by TestImage objects and compares pixels, palettes,
// counts and result codes. Channel and hue adjustments run on direct pixels at 24 and 32 bits and
// on an 8-bit palette picture, where the table changes and the stored values stay. Calls change
// the object they are made on, so a second call in a test works on what the first one left.
// Objects without a picture and calls at the wrong depth are expected to give an error code.
TEST(Colors, AdjustmentsOnAPixel) {
    struct Case {
        const char* name;
        Adjust adjust;
        COLORREF in, out;
    };
    // Gamma 2 takes 64 to 255 x sqrt(64 / 255) = 127.7, cut to 127. Contrast 100 splits at the
    // middle, so 127 falls to 0 and 128 rises to 255. Hue counts in whole turns: 0.5 takes red to
    // cyan, and 1.5 does the same.
    const Case cases[] = {
        {"brightness", [](IImageColors* c) { return c->Brightness(10, 0, -10); }, RGB(250, 100, 5),
         RGB(255, 100, 0)},
        {"contrast 0", [](IImageColors* c) { return c->Contrast(0, 0, 0); }, RGB(3, 127, 250),
         RGB(3, 127, 250)},
        {"contrast 100", [](IImageColors* c) { return c->Contrast(100, 100, 100); }, RGB(127, 128, 0),
         RGB(0, 255, 0)},
        {"contrast -100", [](IImageColors* c) { return c->Contrast(-100, -100, -100); }, RGB(1, 200, 255),
         RGB(128, 128, 128)},
        {"gamma 1", [](IImageColors* c) { return c->Gamma(1, 1, 1); }, RGB(64, 7, 200), RGB(64, 7, 200)},
        {"gamma 2", [](IImageColors* c) { return c->Gamma(2, 2, 2); }, RGB(64, 64, 64), RGB(127, 127, 127)},
        {"saturation -1", [](IImageColors* c) { return c->Saturation(-1); }, RGB(255, 0, 0), RGB(84, 84, 84)},
        {"saturation 0", [](IImageColors* c) { return c->Saturation(0); }, RGB(255, 0, 0), RGB(255, 0, 0)},
        {"hue 0.5", [](IImageColors* c) { return c->ShiftHue(0.5); }, RGB(255, 0, 0), RGB(0, 255, 255)},
        {"hue 1.5", [](IImageColors* c) { return c->ShiftHue(1.5); }, RGB(255, 0, 0), RGB(0, 255, 255)},
        // a whole turn keeps a colour that the hue steps would round to RGB(33, 0, 0)
        {"hue 1", [](IImageColors* c) { return c->ShiftHue(1); }, RGB(33, 1, 0), RGB(33, 1, 0)},
        {"hue -1", [](IImageColors* c) { return c->ShiftHue(-1); }, RGB(33, 1, 0), RGB(33, 1, 0)},
        {"difference", [](IImageColors* c) { return c->Difference(RGB(255, 255, 255)); }, RGB(0, 100, 255),
         RGB(255, 155, 0)},
        {"replace", [](IImageColors* c) { return c->ReplaceColor(RGB(1, 2, 3), RGB(4, 5, 6)); }, RGB(4, 5, 6),
         RGB(1, 2, 3)},
        {"replace other", [](IImageColors* c) { return c->ReplaceColor(RGB(1, 2, 3), RGB(4, 5, 6)); },
         RGB(4, 5, 7), RGB(4, 5, 7)},
    };
    for (const Case& c : cases) {
        for (int depth : {24, 32}) {  // 24-bit bytes change as stored, 32-bit pixels through colour rows
            TestImage image = TestImage::FromColours(depth, {{c.in, c.in}});
            ASSERT_EQ(c.adjust(image.Colors()), S_OK) << c.name;
            EXPECT_EQ(image.ReadColours(), (ColourLines{{c.out, c.out}})) << c.name << " depth " << depth;
        }
        // An object with no picture must refuse even the adjustments that change nothing, such as
        // contrast 0, so a shortcut for those cannot come before the check for a picture.
        EXPECT_EQ(c.adjust(TestImage().Colors()), IMG_E_EMPTY) << c.name;
    }
}

TEST(Colors, PaletteImagesChangeOnlyTheirTable) {
    const std::vector<COLORREF> palette = {RGB(250, 100, 5), RGB(0, 0, 0)};
    TestImage image = TestImage::FromValues(8, {{1, 0, 1}}, palette);
    ASSERT_EQ(image.Colors()->Brightness(10, 0, -10), S_OK);
    EXPECT_EQ(image.ReadValues(), (Lines{{1, 0, 1}}));
    EXPECT_EQ(image.Palette(), (std::vector<COLORREF>{RGB(255, 100, 0), RGB(10, 0, 0)}));
    ASSERT_EQ(image.Colors()->ShiftHue(0.5), S_OK);
    EXPECT_EQ(image.ReadValues(), (Lines{{1, 0, 1}}));
    // The half turn works on the table that Brightness left: RGB(10, 0, 0) becomes its opposite,
    // RGB(0, 10, 10).
    EXPECT_EQ(image.Palette()[1], RGB(0, 10, 10));
}

TEST(Colors, HistogramEqualizeAndLevels) {
    ColourLines lines(10, std::vector<COLORREF>(100));
    for (int y = 0; y < 10; ++y) {
        // Red takes each level from 50 to 149 once per line, green is 7 throughout, and blue is 10
        // in the left half and 20 in the right. Over 10 lines that gives the 10, 1000 and 500
        // checked below.
        for (int x = 0; x < 100; ++x) lines[y][x] = RGB(50 + x, 7, x < 50 ? 10 : 20);
    }
    UINT r[256], g[256], b[256];
    for (int depth : {24, 32}) {
        // The arrays start uninitialised and are reused for the second depth, so GetHistogram has
        // to count from zero and not add to what it finds.
        ASSERT_EQ(TestImage::FromColours(depth, lines).Colors()->GetHistogram(r, g, b), S_OK);
        EXPECT_EQ(r[50], 10u);
        EXPECT_EQ(g[7], 1000u);
        EXPECT_EQ(b[10], 500u);
    }
    TestImage image = TestImage::FromColours(24, lines);
    EXPECT_EQ(image.Colors()->GetHistogram(r, nullptr, b), E_INVALIDARG);

    TestImage equalized = TestImage::FromColours(24, lines);
    ASSERT_EQ(equalized.Colors()->Equalize(), S_OK);
    const ColourLines eq = equalized.ReadColours();
    EXPECT_EQ(eq[0][0], RGB(2, 255, 127));  // red 50: 10 x 255 / 1000; the one green and blue 10
    EXPECT_EQ(eq[0][99], RGB(255, 255, 255));

    TestImage levelled = TestImage::FromColours(24, lines);
    ASSERT_EQ(levelled.Colors()->AutoLevels(), S_OK);
    const ColourLines lv = levelled.ReadColours();
    EXPECT_EQ(GetRValue(lv[0][0]), 0);
    // The factor is an integer, 65280 / 99 = 659, so the top level becomes 65241 >> 8 = 254, just
    // short of 255.
    EXPECT_EQ(GetRValue(lv[0][99]), (99 * (65280 / 99)) >> 8);  // lo 50, n 107
    EXPECT_EQ(GetGValue(lv[0][0]), 7);  // one level: no room between the cuts, unchanged
}

TEST(Colors, BoundsOfWhatDiffersFromTheBackground) {
    ColourLines lines(4, std::vector<COLORREF>(5, RGB(9, 9, 9)));
    lines[2][3] = RGB(1, 1, 1);
    RECT rect{};
    ASSERT_EQ(TestImage::FromColours(24, lines).Colors()->GetBoundsColor(&rect, RGB(9, 9, 9)), S_OK);
    EXPECT_EQ(rect, (RECT{3, 2, 4, 3}));
    ASSERT_EQ(TestImage::FromColours(24, lines).Colors()->GetBoundsColor(&rect, RGB(5, 5, 5)), S_OK);
    EXPECT_EQ(rect, (RECT{0, 0, 5, 4}));

    const TestImage indexed = TestImage::FromValues(8, {{0, 0, 0}, {0, 0, 0}}, {RGB(9, 9, 9), RGB(1, 1, 1)});
    ASSERT_EQ(indexed.Colors()->GetBoundsValue(&rect, 0), S_OK);
    // When nothing differs the rectangle comes back inverted, with left and top at the width and
    // height and right and bottom at 0.
    EXPECT_EQ(rect, (RECT{3, 2, 0, 0}));
    ASSERT_EQ(indexed.Colors()->GetBoundsColor(&rect, RGB(1, 1, 1)), S_OK);
    EXPECT_EQ(rect, (RECT{0, 0, 3, 2}));
    EXPECT_EQ(TestImage::FromColours(24, lines).Colors()->GetBoundsValue(&rect, 0), IMG_E_DEPTH);
}

TEST(Colors, PaletteEntriesAndNewPalettes) {
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)};
    TestImage image = TestImage::FromValues(8, {{0, 1, 2}}, palette);
    EXPECT_EQ(image.Colors()->SetPaletteEntry(3, RGB(1, 1, 1)), IMG_E_INDEX);
    EXPECT_EQ(image.Palette(), palette);
    ASSERT_EQ(image.Colors()->SetPaletteEntry(2, RGB(0, 255, 0)), S_OK);
    EXPECT_EQ(image.ReadColours(), (ColourLines{{RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0)}}));

    const std::vector<COLORREF> next = {RGB(0, 250, 0), RGB(250, 0, 0), RGB(10, 10, 10), RGB(7, 7, 7)};
    ASSERT_EQ(image.Colors()->SetPalette(4, next.data()), S_OK);
    EXPECT_EQ(image.Palette(), next);
    // SetPalette moves pixels to the nearest new entry, where SetPaletteEntry leaves their values
    // alone: black is closer to RGB(7, 7, 7) than to RGB(10, 10, 10) and becomes 3, red becomes 1
    // and green 0.
    EXPECT_EQ(image.ReadValues(), (Lines{{3, 1, 0}}));

    TestImage direct = TestImage::FromColours(24, {{0}});
    EXPECT_EQ(direct.Colors()->SetPalette(4, next.data()), IMG_E_DEPTH);
    EXPECT_EQ(direct.Colors()->SetPaletteEntry(0, 0), IMG_E_DEPTH);
    EXPECT_EQ(TestImage().Colors()->SetPalette(4, next.data()), IMG_E_EMPTY);
}

}  // namespace
}  // namespace orvtest
