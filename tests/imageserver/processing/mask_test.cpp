// IImageMask on image objects: clipping, the transfer paths, masks, key colours, blends, tiling.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "imageserver/server/module_counts.h"
#include "tests/imageserver/processing/test_image.h"

namespace orvtest {
namespace {

COLORREF Grey(int v) {
    return RGB(v, v, v);
}

ColourLines Flat(int w, int h, COLORREF c) {
    return ColourLines(static_cast<std::size_t>(h), std::vector<COLORREF>(static_cast<std::size_t>(w), c));
}

// A 3 x 2 source whose pixel (x, y) is RGB(10 + x, 20 + y, 30).
ColourLines Numbered(int w, int h) {
    // Encoding the coordinates in red and green makes each pixel identify the source position it
    // came from, so a shift by one column or line is visible. The black fill is overwritten
    // completely.
    ColourLines lines = Flat(w, h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) lines[y][x] = RGB(10 + x, 20 + y, 30);
    }
    return lines;
}

TEST(Paste, ClippingAtTheFourEdges) {
    const TestImage src = TestImage::FromColours(24, Numbered(3, 2));
    const ColourLines background = Flat(4, 3, Grey(0));
    struct Case {
        int x, y;
        HRESULT result;
    };
    // Each position is the first one without overlap on its side: x = 4 is the target's width and
    // x = -3 the negated source width. S_FALSE is still a success code, so a caller testing only
    // for failure will not notice that nothing was drawn.
    for (const Case& c :
         {Case{4, 0, S_FALSE}, Case{0, 3, S_FALSE}, Case{-3, 0, S_FALSE}, Case{0, -2, S_FALSE}}) {
        TestImage target = TestImage::FromColours(24, background);
        EXPECT_EQ(target.Mask()->Paste(c.x, c.y, src.Image()), c.result) << c.x << "," << c.y;
        EXPECT_EQ(target.ReadColours(), background);
    }
    TestImage corner = TestImage::FromColours(24, background);
    // Two columns and one line of the source fall outside, which leaves its pixel (2, 1) to land
    // at (0, 0).
    ASSERT_EQ(corner.Mask()->Paste(-2, -1, src.Image()), S_OK);
    ColourLines expected = background;
    expected[0][0] = RGB(12, 21, 30);
    EXPECT_EQ(corner.ReadColours(), expected);

    TestImage right = TestImage::FromColours(24, background);
    ASSERT_EQ(right.Mask()->Paste(2, 2, src.Image()), S_OK);
    expected = background;
    expected[2][2] = RGB(10, 20, 30);
    expected[2][3] = RGB(11, 20, 30);
    EXPECT_EQ(right.ReadColours(), expected);

    // The smallest int has no positive counterpart, so clipping must not depend on negating the
    // position.
    EXPECT_EQ(right.Mask()->Paste(std::numeric_limits<int>::min(), 0, src.Image()), S_FALSE);
    EXPECT_EQ(right.Mask()->Paste(0, 0, TestImage().Image()), E_INVALIDARG);
    // An empty target and an empty source are told apart by different error codes.
    EXPECT_EQ(TestImage().Mask()->Paste(0, 0, src.Image()), IMG_E_EMPTY);
}

TEST(Paste, ValuePathKeepsIndicesAndColourPathFindsEntries) {
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255)};
    const std::vector<COLORREF> reordered = {RGB(0, 0, 255), RGB(0, 0, 0), RGB(255, 0, 0)};
    TestImage target = TestImage::FromValues(8, {{0, 0, 0}}, palette);
    // Same colours in another order count as compatible: raw indices move.
    ASSERT_EQ(target.Mask()->Paste(0, 0, TestImage::FromValues(8, {{0, 1}}, reordered).Image()), S_OK);
    // Index 0 was blue in the source and now shows as black, index 1 was black and now shows as
    // red. The raw values move without any translation between the two palettes.
    EXPECT_EQ(target.ReadValues(), (Lines{{0, 1, 0}}));
    // A 24-bit source goes through its colours.
    ASSERT_EQ(
        target.Mask()->Paste(1, 0, TestImage::FromColours(24, {{RGB(250, 5, 5), RGB(0, 0, 200)}}).Image()),
        S_OK);
    // The colours are not exact entries: (250, 5, 5) is nearest to red, entry 1, and (0, 0, 200)
    // to blue, entry 2. Pixel 0 lies left of the paste and keeps its value.
    EXPECT_EQ(target.ReadValues(), (Lines{{0, 1, 2}}));
}

TEST(Paste, MasksAndKeys) {
    const TestImage src = TestImage::FromColours(24, {{Grey(100), Grey(101), Grey(102)}});
    // Any colour other than pure black lets the source through: blue alone is enough, and so is a
    // red of 1.
    const TestImage mask = TestImage::FromColours(24, {{RGB(0, 0, 255), RGB(0, 0, 0), RGB(1, 0, 0)}});
    TestImage target = TestImage::FromColours(24, Flat(3, 1, Grey(7)));
    ASSERT_EQ(target.Mask()->PasteMasked(0, 0, src.Image(), mask.Image()), S_OK);
    EXPECT_EQ(target.ReadColours(), (ColourLines{{Grey(100), Grey(7), Grey(102)}}));

    TestImage keyed = TestImage::FromColours(24, Flat(3, 1, Grey(7)));
    // The key is compared with the source's colour, so the middle pixel is skipped and the
    // target's grey 7 remains.
    ASSERT_EQ(keyed.Mask()->PasteTransparent(0, 0, src.Image(), Grey(101)), S_OK);
    EXPECT_EQ(keyed.ReadColours(), (ColourLines{{Grey(100), Grey(7), Grey(102)}}));

    // A mask of another size is resized to the source first, in a temporary object that goes.
    const std::int32_t objects = ModuleObjectCount();
    // Six columns shrink to three as pairs of equal pixels, so the resized mask is white, black,
    // white whichever pixel of a pair is taken.
    const TestImage wide =
        TestImage::FromColours(24, {{Grey(255), Grey(255), Grey(0), Grey(0), Grey(255), Grey(255)}});
    TestImage resized = TestImage::FromColours(24, Flat(3, 1, Grey(7)));
    ASSERT_EQ(resized.Mask()->PasteMasked(0, 0, src.Image(), wide.Image()), S_OK);
    EXPECT_EQ(resized.ReadColours(), (ColourLines{{Grey(100), Grey(7), Grey(102)}}));
    // A paste entirely outside the target with a mask of the wrong size must also leave no
    // temporary object behind, which the count below covers.
    EXPECT_EQ(resized.Mask()->PasteMasked(50, 0, src.Image(), wide.Image()), S_FALSE);
    EXPECT_EQ(ModuleObjectCount(), objects + 2);  // only the two images made here
    EXPECT_EQ(resized.Mask()->PasteMasked(0, 0, src.Image(), TestImage().Image()), E_INVALIDARG);
}

TEST(PasteBlend, AlphaArithmetic) {
    const COLORREF s = RGB(200, 100, 0), d = RGB(50, 60, 255);
    struct Case {
        double alpha;
        HRESULT result;
        COLORREF expected;
    };
    // At 0.5 the weight is 128 of 256, giving (125, 80, 127) after rounding down. NaN needs its
    // own case: every ordered comparison with it is false, so a test for below 0 or above 1 alone
    // would let it pass.
    const Case cases[] = {
        {0.0, S_OK, d},
        {1.0, S_OK, s},
        {0.5, S_OK, RGB((128 * 200 + 128 * 50) >> 8, (128 * 100 + 128 * 60) >> 8, (128 * 255) >> 8)},
        {1.5, IMG_E_PARAM, d},
        {-0.1, IMG_E_PARAM, d},
        {std::nan(""), IMG_E_PARAM, d},
    };
    const TestImage src = TestImage::FromColours(24, {{s}});
    for (const Case& c : cases) {
        // Each case gets a new target, so a refused alpha can be seen to leave the colour
        // untouched.
        TestImage target = TestImage::FromColours(24, {{d}});
        EXPECT_EQ(target.Mask()->PasteBlend(0, 0, src.Image(), c.alpha), c.result) << c.alpha;
        EXPECT_EQ(target.ReadColours()[0][0], c.expected) << c.alpha;
    }
    TestImage target = TestImage::FromColours(24, {{d}});
    // An empty source gives another code here than in the plain paste, where it is E_INVALIDARG.
    EXPECT_EQ(target.Mask()->PasteBlend(0, 0, TestImage().Image(), 0.5), IMG_E_NOIMAGE);
}

// Wide rows go through the vector path and its byte tail, the rows of a clipped area in any order:
// every pixel inside the area mixes by the rule, every pixel outside stays.
TEST(PasteBlend, WideClippedAreaMixesEveryPixelByTheRule) {
    // The colour is a pure function of position and seed, so the check can recompute the target's
    // earlier colours without keeping a copy.
    const auto colourAt = [](int x, int y, int seed) {
        return RGB((x * 7 + y * 3 + seed) & 0xFF, (x * 5 + seed * 11) & 0xFF, (y * 9 + x + seed) & 0xFF);
    };
    const auto picture = [&](int width, int height, int seed) {
        ColourLines lines(static_cast<std::size_t>(height),
                          std::vector<COLORREF>(static_cast<std::size_t>(width)));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) lines[y][x] = colourAt(x, y, seed);
        return lines;
    };
    // l runs from 0 to 256, and the two weights add up to 256: at 256 the source comes through
    // exactly, and no channel can exceed 255.
    const auto mix = [](COLORREF s, COLORREF d, unsigned l) {
        const auto channel = [&](int shift) {
            return ((((s >> shift) & 0xFF) * l + ((d >> shift) & 0xFF) * (256 - l)) >> 8) << shift;
        };
        return static_cast<COLORREF>(channel(0) | channel(8) | channel(16));
    };
    const TestImage src = TestImage::FromColours(24, picture(45, 9, 1));
    for (const double alpha : {0.3, 1.0}) {
        TestImage target = TestImage::FromColours(24, picture(50, 7, 2));
        ASSERT_EQ(target.Mask()->PasteBlend(-3, 2, src.Image(), alpha), S_OK);
        const ColourLines after = target.ReadColours();
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 50; ++x) {
                const COLORREF before = colourAt(x, y, 2);
                const bool inside = x < 42 && y >= 2;
                EXPECT_EQ(after[y][x],
                          inside ? mix(colourAt(x + 3, y - 2, 1), before, unsigned(alpha * 256)) : before)
                    << alpha << " at " << x << ", " << y;
            }
        }
    }
}

TEST(PasteBlend, MaskedAndTransparent) {
    const COLORREF s = RGB(200, 100, 0), d = RGB(50, 60, 255);
    const TestImage src = TestImage::FromColours(24, {{s, s, s}});
    // Only the mask's red channel counts here as a weight: (0, 255, 255) blocks the pixel although
    // it is bright, and a red of 255 lets it through fully.
    const TestImage mask = TestImage::FromColours(24, {{RGB(0, 255, 255), RGB(255, 0, 0), RGB(51, 0, 0)}});
    TestImage target = TestImage::FromColours(24, Flat(3, 1, d));
    ASSERT_EQ(target.Mask()->PasteBlendMasked(0, 0, src.Image(), 1.0, mask.Image()), S_OK);
    // m = 51: f = 0.2; each channel d + floor((s - d) x 0.2).
    EXPECT_EQ(target.ReadColours(), (ColourLines{{d, s, RGB(50 + 30, 60 + 8, 255 - 51)}}));

    TestImage keyed = TestImage::FromColours(24, Flat(2, 1, d));
    // The first pixel is an even blend, 250 / 2, 160 / 2 and 255 / 2 rounded down. The second has
    // the key colour, so the target stays.
    ASSERT_EQ(keyed.Mask()->PasteBlendTransparent(0, 0, TestImage::FromColours(24, {{s, Grey(1)}}).Image(),
                                                  0.5, Grey(1)),
              S_OK);
    EXPECT_EQ(keyed.ReadColours(), (ColourLines{{RGB(125, 80, 127), d}}));
}

TEST(Tile, TwoByTwoIntoFiveByFive) {
    const TestImage tile = TestImage::FromColours(24, Numbered(2, 2));
    TestImage target = TestImage::FromColours(24, Flat(5, 5, 0));
    // The position sets the phase of the pattern, not its start: the tile's corner falls on (1,
    // 1), and the tiling also covers the line and column before it.
    ASSERT_EQ(target.Mask()->Tile(1, 1, tile.Image()), S_OK);
    const ColourLines got = target.ReadColours();
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(got[y][x], RGB(10 + (x + 1) % 2, 20 + (y + 1) % 2, 30)) << x << "," << y;
    }
    for (int x : {-7, -3, -1, 100}) {
        TestImage shifted = TestImage::FromColours(24, Flat(5, 5, 0));
        ASSERT_EQ(shifted.Mask()->Tile(x, 0, tile.Image()), S_OK);
        // C++ gives -7 % 2 = -1, so 2 is added before the second remainder to get 1. Position 100
        // lies beyond the target's 5 columns and still fills it, with phase 0.
        const int phase = ((x % 2) + 2) % 2;
        EXPECT_EQ(shifted.ReadColours()[0][0], RGB(10 + phase, 20, 30)) << x;
    }
}

TEST(CopyRectAndContents, KeepOrRebuildTheTarget) {
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(9, 9, 9)};
    const TestImage src = TestImage::FromValues(8, {{1, 0, 1}, {0, 1, 1}}, palette);
    TestImage target = TestImage::FromValues(8, {{0, 0}, {0, 0}}, palette);
    ASSERT_EQ(target.Mask()->CopyRect(src.Image(), 1, 0, 3, 2), S_OK);
    EXPECT_EQ(target.ReadValues(), (Lines{{0, 1}, {1, 1}}));
    EXPECT_EQ(target.Palette(), palette);

    TestImage other = TestImage::FromColours(24, Flat(2, 2, 0));
    // The target takes over the source's depth and the rectangle's size, so its former 24 bits and
    // second line are gone.
    ASSERT_EQ(other.Mask()->CopyRect(src.Image(), 0, 0, 2, 1), S_OK);  // incompatible: cropped anew
    EXPECT_EQ(other.Depth(), 8);
    EXPECT_EQ(other.ReadValues(), (Lines{{1, 0}}));

    TestImage same = TestImage::FromValues(8, {{0, 0, 0}, {0, 0, 0}}, palette);
    // This target already has the source's size, depth and palette, whereas the next one starts
    // empty and must be created by the call. Both have to end with the same values.
    ASSERT_EQ(same.Mask()->CopyContents(src.Image()), S_OK);
    EXPECT_EQ(same.ReadValues(), src.ReadValues());
    TestImage rebuilt;
    ASSERT_EQ(rebuilt.Mask()->CopyContents(src.Image()), S_OK);
    EXPECT_EQ(rebuilt.ReadValues(), src.ReadValues());
    EXPECT_EQ(rebuilt.Mask()->CopyContents(TestImage().Image()), E_INVALIDARG);
}

TEST(Paste, OntoItselfReadsTheUnchangedPicture) {
    TestImage image = TestImage::FromColours(24, Numbered(3, 1));
    // Source and destination overlap by two pixels. Copying left to right in place would read
    // pixel 1 after it had been overwritten and give (10, 20, 30) in the last column, where (11,
    // 20, 30) is expected.
    ASSERT_EQ(image.Mask()->Paste(1, 0, image.Image()), S_OK);
    EXPECT_EQ(image.ReadColours(), (ColourLines{{RGB(10, 20, 30), RGB(10, 20, 30), RGB(11, 20, 30)}}));
}

}  // namespace
}  // namespace orvtest
