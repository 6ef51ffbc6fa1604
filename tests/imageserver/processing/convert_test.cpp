// IImageConvert on image objects: raising and lowering the depth, palettes, dithers, colour masks.
#include <gtest/gtest.h>

#include <map>

#include "imageserver/convert/error_diffusion.h"
#include "imageserver/convert/standard_palettes.h"
#include "tests/imageserver/processing/test_image.h"

namespace orvtest {
namespace {

// Both sizes must be non-negative: the casts would turn -1 into an enormous vector length. A
// height of 0 gives a picture without lines, which then has no width either.
ColourLines Flat(int w, int h, COLORREF c) {
    return ColourLines(static_cast<std::size_t>(h), std::vector<COLORREF>(static_cast<std::size_t>(w), c));
}

// Each comparison yields 0 or 1, so adding the results counts the matching pixels over the whole
// picture.
int Count(const Lines& lines, int value) {
    int n = 0;
    for (const auto& line : lines) {
        for (int v : line) n += v == value;
    }
    return n;
}

TEST(ConvertDepth, StandardPaletteNearestColour) {
    // Cube entries are numbered red + 6 x green + 36 x blue, each channel in steps of 51. For the
    // grey pixel, 247 is 3 away per channel (squared distance 27) while white is 5 away (75), so
    // the grey entry wins over the cube's corner.
    const TestImage src =
        TestImage::FromColours(24, {{RGB(255, 0, 0), RGB(0, 0, 0), RGB(250, 250, 250), RGB(100, 140, 10)}});
    TestImage out;
    ASSERT_EQ(out.Convert()->ConvertDepth(src.Image(), 8, 0, 0, 0, nullptr), S_OK);
    EXPECT_EQ(out.Depth(), 8);
    // The palette is compared as a whole because the indices expected below mean nothing without
    // this exact order of entries.
    EXPECT_EQ(out.Palette(), orv::StandardPalette(8));
    // Red is entry 5; (250, 250, 250) the grey 247; (100, 140, 10) is nearest to (102, 153, 0) = 2 + 6 x 3.
    EXPECT_EQ(out.ReadValues(), (Lines{{5, 0, 235, 2 + 18}}));
}

// Colours of one cell of the nearest-entry cache can have different nearest entries: every pixel
// takes the answer for the first colour that reached its cell, the rows from the bottom line up and
// each from the left, whether its neighbours' cells are known yet or not.
TEST(ConvertDepth, NearestEntryIsTheFirstAnswerOfEachCell) {
    const std::vector<COLORREF> palette = orv::StandardPalette(8);
    // An independent exhaustive search in squared RGB distance. It is applied to exact colours, so
    // any sharing of answers between similar colours has to be added separately below.
    const auto nearest = [&](COLORREF c) {
        int best = 0, bestDistance = INT32_MAX;
        for (int k = 0; k < static_cast<int>(palette.size()); ++k) {
            const int dr = GetRValue(c) - GetRValue(palette[k]), dg = GetGValue(c) - GetGValue(palette[k]);
            const int db = GetBValue(c) - GetBValue(palette[k]);
            // The strict comparison keeps the lowest index when two entries are equally far away.
            // The largest possible sum, 3 x 255 x 255 = 195075, fits an int easily.
            if (dr * dr + dg * dg + db * db < bestDistance)
                best = k, bestDistance = dr * dr + dg * dg + db * db;
        }
        return best;
    };
    // Red 24 and 31 share a cell but lie either side of the middle between the cube's 0 and 51.
    const COLORREF choices[] = {RGB(24, 0, 0),    RGB(31, 0, 0),    RGB(24, 100, 200), RGB(31, 100, 200),
                                RGB(128, 76, 20), RGB(135, 79, 23), RGB(250, 250, 250)};
    ColourLines lines(6, std::vector<COLORREF>(41));
    // A fixed seed gives the same picture on every run. The generator relies on unsigned
    // arithmetic wrapping round, and the shift takes the upper bits before the remainder picks one
    // of the seven choices, so the 7 has to follow the length of the array.
    unsigned seed = 7;
    for (auto& line : lines)
        for (COLORREF& c : line) c = choices[((seed = seed * 1103515245u + 12345u) >> 16) % 7];
    TestImage out;
    ASSERT_EQ(out.Convert()->ConvertDepth(TestImage::FromColours(24, lines).Image(), 8, 0, 0, 0, nullptr),
              S_OK);
    // Keyed by cell: the top five bits of each channel, packed into 15 bits. RGB(128, 76, 20) and
    // RGB(135, 79, 23) both give 16 + 9 x 32 + 2 x 1024 = 2352, so they share one answer.
    std::map<int, int> firstAnswer;
    // The loop runs in the conversion's own order, bottom line first. That order matters because
    // emplace leaves an existing key alone: only the first colour to reach a cell sets its answer,
    // and later ones are ignored.
    for (int y = 5; y >= 0; --y)
        for (const COLORREF c : lines[y])
            firstAnswer.emplace(GetRValue(c) >> 3 | (GetGValue(c) >> 3) << 5 | (GetBValue(c) >> 3) << 10,
                                nearest(c));
    Lines expected(6, std::vector<int>(41));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 41; ++x) {
            // Every cell looked up here was filled from the same lines above, so the map's
            // operator[] never inserts a default 0 that would pass for a real palette index.
            const COLORREF c = lines[y][x];
            expected[y][x] =
                firstAnswer[GetRValue(c) >> 3 | (GetGValue(c) >> 3) << 5 | (GetBValue(c) >> 3) << 10];
        }
    EXPECT_EQ(out.ReadValues(), expected);
}

TEST(ConvertDepth, SameDepthCopiesAndRaisingKeepsColours) {
    // Three entries are far fewer than the 256 an 8-bit image can hold, so a copy that rebuilt or
    // padded the palette would show up in the comparison.
    const std::vector<COLORREF> palette = {RGB(1, 2, 3), RGB(200, 100, 50), RGB(9, 9, 9)};
    const TestImage eight = TestImage::FromValues(8, {{2, 0, 1}}, palette);
    TestImage same;
    ASSERT_EQ(same.Convert()->ConvertDepth(eight.Image(), 8, 0, 0, 0, nullptr), S_OK);
    EXPECT_EQ(same.Palette(), palette);
    EXPECT_EQ(same.ReadValues(), (Lines{{2, 0, 1}}));

    const TestImage bw = TestImage::FromValues(1, {{1, 0, 1}}, {RGB(0, 0, 0), RGB(255, 255, 255)});
    // The source has one bit per pixel, so every target here is a real increase in depth. Reading
    // back colours instead of values lets one expectation serve both paletted and direct targets.
    for (int target : {4, 8, 15, 16, 24, 32}) {
        TestImage raised;
        ASSERT_EQ(raised.Convert()->ConvertDepth(bw.Image(), target, 0, 0, 0, nullptr), S_OK) << target;
        // A full channel of 5 bits reads back as 31 x 8 = 248 and one of 6 bits as 63 x 4 = 252.
        // Only green has 6 bits, and only at depth 16.
        const COLORREF white =
            target == 15 || target == 16 ? RGB(248, target == 16 ? 252 : 248, 248) : RGB(255, 255, 255);
        EXPECT_EQ(raised.ReadColours(), (ColourLines{{white, 0, white}})) << target;
    }
    TestImage direct;
    // At 24 bits the pixels hold their own colours, so the source's two-entry palette must not be
    // carried over.
    ASSERT_EQ(direct.Convert()->ConvertDepth(bw.Image(), 24, 0, 0, 0, nullptr), S_OK);
    EXPECT_TRUE(direct.Palette().empty());
}

TEST(ConvertDepth, ComputedPalettes) {
    TestImage many;
    // The third argument selects where the palette comes from: 0 the standard one, 1 one computed
    // from the picture, 2 the caller's entries.
    ASSERT_EQ(many.Convert()->ConvertDepth(TestImage::FromColours(24, SamplePicture(40, 30)).Image(), 8, 1, 0,
                                           0, nullptr),
              S_OK);
    const auto entries = many.Palette();
    // The size is asserted fatally since the checks below index the vector directly. With 252
    // entries, index 251 is the last valid one.
    ASSERT_EQ(entries.size(), 252u);
    EXPECT_EQ(entries[236], RGB(255, 255, 255));
    EXPECT_EQ(entries[251], RGB(0, 0, 0));

    // Two colours to 1 bit: the cells' lowest corners, later cell first; values by brightness.
    const TestImage two =
        TestImage::FromColours(24, {{RGB(250, 10, 10), RGB(40, 200, 100), RGB(250, 10, 10)}});
    TestImage bw;
    ASSERT_EQ(bw.Convert()->ConvertDepth(two.Image(), 1, 1, 0, 0, nullptr), S_OK);
    // Three bits per channel remain: 250 becomes 7 x 32 = 224 and 10 becomes 0, while (40, 200,
    // 100) becomes 1 x 32, 6 x 32 and 3 x 32.
    EXPECT_EQ(bw.Palette(), (std::vector<COLORREF>{RGB(224, 0, 0), RGB(32, 192, 96)}));
    EXPECT_EQ(bw.ReadValues(), (Lines{{0, 0, 0}}));  // sums 270 and 340: both below the threshold
}

TEST(ConvertDepth, CallerPaletteAndUnconvertedRows) {
    // The squared distance from (10, 10, 200) to blue is 100 + 100 + 3025 = 3225, and from (200,
    // 210, 5) to yellow 3025 + 2025 + 25 = 5075. Both are the smallest of the three, hence the
    // values 1 and 2.
    const std::vector<COLORREF> mine = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    const TestImage src = TestImage::FromColours(24, {{RGB(10, 10, 200), RGB(200, 210, 5)}});
    TestImage out;
    ASSERT_EQ(out.Convert()->ConvertDepth(src.Image(), 4, 2, 0, 3, mine.data()), S_OK);
    // The palette keeps the caller's three entries; it is not filled up to the 16 that 4 bits
    // could address.
    EXPECT_EQ(out.Palette(), mine);
    EXPECT_EQ(out.ReadValues(), (Lines{{1, 2}}));

    TestImage untouched;
    // Dither 7 still succeeds and leaves an image with the full standard palette. Only those two
    // results are pinned here; the pixel values are not.
    ASSERT_EQ(untouched.Convert()->ConvertDepth(src.Image(), 8, 0, 7, 0, nullptr), S_OK);
    EXPECT_EQ(untouched.Palette().size(), 256u);
}

TEST(ConvertDepth, Refusals) {
    TestImage out;
    const TestImage src = TestImage::FromColours(24, Flat(2, 2, RGB(1, 2, 3)));
    EXPECT_EQ(out.Convert()->ConvertDepth(src.Image(), 2, 0, 0, 0, nullptr), E_INVALIDARG);
    // One object serves all the calls, so a refused call must leave it uncreated rather than half
    // built.
    EXPECT_EQ(out.Image()->IsCreated(), 0);
    EXPECT_EQ(out.Convert()->ConvertDepth(TestImage().Image(), 8, 0, 0, 0, nullptr), IMG_E_NOIMAGE);
    const COLORREF entry = 0;
    // A caller's palette cannot go with a 16-bit target, whose pixels hold colours instead of
    // indices.
    EXPECT_EQ(out.Convert()->ConvertDepth(src.Image(), 16, 2, 0, 1, &entry), E_UNEXPECTED);
    EXPECT_EQ(out.Image()->IsCreated(), 0);
    // Announcing four entries with a null pointer is refused as a bad argument.
    EXPECT_EQ(out.Convert()->ConvertDepth(src.Image(), 8, 2, 0, 4, nullptr), E_INVALIDARG);
}

TEST(ConvertDepth, PicturesWithoutColumnsOrLines) {
    // Each size has one side of zero and one that is not, so the size check also shows that the
    // remaining side survives the conversion.
    for (const SIZE size : {SIZE{0, 3}, SIZE{4, 0}}) {
        const TestImage src(24, size.cx, size.cy);
        for (int dither : {0, 2, 3}) {
            TestImage out;
            ASSERT_EQ(out.Convert()->ConvertDepth(src.Image(), 8, 0, dither, 0, nullptr), S_OK);
            EXPECT_EQ(out.Size(), size);
        }
    }
}

TEST(ConvertDepth, OrderedDithers) {
    TestImage bw, red, white16;
    ASSERT_EQ(bw.Convert()->ConvertDepth(TestImage::FromColours(24, Flat(4, 4, RGB(128, 128, 128))).Image(),
                                         1, 0, 1, 0, nullptr),
              S_OK);
    EXPECT_EQ(Count(bw.ReadValues(), 1), 8);
    // Pure red falls on entry 5 at all but one position of the 4 x 4 matrix, which steps down to
    // entry 4, the next darker red.
    ASSERT_EQ(red.Convert()->ConvertDepth(TestImage::FromColours(24, Flat(4, 4, RGB(255, 0, 0))).Image(), 8,
                                          0, 1, 0, nullptr),
              S_OK);
    EXPECT_EQ(Count(red.ReadValues(), 5), 15);
    EXPECT_EQ(Count(red.ReadValues(), 4), 1);
    ASSERT_EQ(white16.Convert()->ConvertDepth(
                  TestImage::FromColours(24, Flat(8, 8, RGB(255, 255, 255))).Image(), 16, 0, 2, 0, nullptr),
              S_OK);
    // White already fills all three 5-6-5 fields. A threshold that raised a full field would carry
    // into its neighbour and change the value, so all 64 positions are counted.
    EXPECT_EQ(Count(white16.ReadValues(), 0xFFFF), 64);
}

TEST(ConvertDepth, ErrorDiffusionRunsFromTheBottomLineUp) {
    const ColourLines picture = SamplePicture(9, 5, 3);
    for (int kernel : {orv::kDiffuseFloydSteinberg, orv::kDiffuseBurkes}) {
        // The expected values: the row diffusion applied to lines 4, 3, ... 0 with one buffer.
        Lines expected(5, std::vector<int>(9));
        // Three channels for each of the 9 pixels. The buffer is created anew for each kernel, so
        // no error from the first reaches the second, yet it lives across all lines of one
        // picture.
        std::vector<std::int32_t> errors(27, 0);
        for (int y = 4; y >= 0; --y)
            orv::DiffuseLine(kernel, picture[y].data(), expected[y].data(), 9, errors.data(),
                             orv::QuantizeTo16Bits{});
        TestImage out;
        ASSERT_EQ(out.Convert()->ConvertDepth(TestImage::FromColours(24, picture).Image(), 16, 0, kernel, 0,
                                              nullptr),
                  S_OK);
        EXPECT_EQ(out.ReadValues(), expected) << kernel;

        TestImage paletted;
        ASSERT_EQ(paletted.Convert()->ConvertDepth(TestImage::FromColours(24, picture).Image(), 4, 0, kernel,
                                                   0, nullptr),
                  S_OK);
        // Every value is an entry of the 16-colour palette, and diffusion gives other values than
        // the nearest choice somewhere in the picture.
        TestImage nearest;
        ASSERT_EQ(
            nearest.Convert()->ConvertDepth(TestImage::FromColours(24, picture).Image(), 4, 0, 0, 0, nullptr),
            S_OK);
        EXPECT_NE(paletted.ReadValues(), nearest.ReadValues());
    }
}

TEST(CreateColorMask, MaskAndBounds) {
    const COLORREF bg = RGB(10, 20, 30), ink = RGB(200, 0, 0);
    const TestImage src =
        TestImage::FromColours(24, {{bg, bg, bg, bg}, {bg, ink, ink, bg}, {bg, bg, ink, bg}});
    TestImage mask;
    // Starting from -1 everywhere shows that the call writes all four sides itself.
    RECT bounds{-1, -1, -1, -1};
    ASSERT_EQ(mask.Convert()->CreateColorMask(src.Image(), ink, &bounds), S_OK);
    EXPECT_EQ(mask.Depth(), 1);
    EXPECT_EQ(mask.ReadValues(), (Lines{{0, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 1, 0}}));
    EXPECT_EQ(bounds, (RECT{1, 1, 3, 3}));

    // The colour occurs nowhere, and the rectangle still holds the previous result. It has to be
    // reset to zeros, not left alone.
    ASSERT_EQ(mask.Convert()->CreateColorMask(src.Image(), RGB(1, 1, 1), &bounds), S_OK);
    EXPECT_EQ(Count(mask.ReadValues(), 1), 0);
    EXPECT_EQ(bounds, (RECT{0, 0, 0, 0}));

    // A mask of the object itself is taken from its pixels before they are replaced.
    TestImage self = TestImage::FromColours(24, {{ink, bg}});
    // Source and target are one object here, and its depth falls from 24 bits to 1. The bounds
    // pointer may be null when the caller does not need them.
    ASSERT_EQ(self.Convert()->CreateColorMask(self.Image(), ink, nullptr), S_OK);
    EXPECT_EQ(self.ReadValues(), (Lines{{1, 0}}));
}

}  // namespace
}  // namespace orvtest
