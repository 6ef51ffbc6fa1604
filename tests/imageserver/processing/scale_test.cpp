// IImageScale on image objects: quarter turns, resizes, borders, crops, enlarging and reducing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/common/test_env.h"
#include "tests/imageserver/processing/test_image.h"

namespace orvtest {
namespace {

// Entry i is the grey of level i, so an 8-bit pixel value and its grey level are the same number
// and expected results can be written either way. A static initialiser builds it once, before the
// tests run.
const std::vector<COLORREF> kGreys = [] {
    std::vector<COLORREF> p;
    for (int i = 0; i < 256; ++i) p.push_back(RGB(i, i, i));
    return p;
}();

TEST(Scale, QuarterTurnsOfASmallPicture) {
    const TestImage src = TestImage::FromValues(8, {{1, 2, 3}, {4, 5, 6}}, kGreys);
    TestImage cw, ccw;
    ASSERT_EQ(cw.Scale()->RotateClockwise(src.Image()), S_OK);
    ASSERT_EQ(ccw.Scale()->RotateCounterClockwise(src.Image()), S_OK);
    // A clockwise turn makes the left column, read from the bottom up, the first line: 4 then 1.
    // The counter-clockwise turn starts with the right column read from the top down: 3 then 6.
    EXPECT_EQ(cw.ReadValues(), (Lines{{4, 1}, {5, 2}, {6, 3}}));
    EXPECT_EQ(ccw.ReadValues(), (Lines{{3, 6}, {2, 5}, {1, 4}}));
    EXPECT_EQ(cw.Palette(), kGreys);
}

TEST(Scale, QuarterTurnsAtEveryDepth) {
    for (int depth : {1, 4, 15, 16, 24, 32}) {
        // The mask keeps the values 1 to 6 within what a pixel can hold. Only depth 1 changes
        // them: the lines become 1 0 1 and 0 1 0, and the expected lines are masked in the same
        // way. 4 bits and more hold 6 as it is.
        const int mask = depth == 1 ? 1 : depth == 4 ? 15 : 0x7FFF;
        // Depths up to 8 get a full palette of 2 to the power of depth entries, all black. That is
        // enough here because pixel values are compared, not colours.
        const TestImage src =
            TestImage::FromValues(depth, {{1 & mask, 2 & mask, 3 & mask}, {4 & mask, 5 & mask, 6 & mask}},
                                  depth <= 8 ? std::vector<COLORREF>(1u << depth) : std::vector<COLORREF>{});
        TestImage cw;
        ASSERT_EQ(cw.Scale()->RotateClockwise(src.Image()), S_OK) << depth;
        EXPECT_EQ(cw.ReadValues(), (Lines{{4 & mask, 1 & mask}, {5 & mask, 2 & mask}, {6 & mask, 3 & mask}}))
            << depth;
        EXPECT_EQ(cw.Depth(), depth);
    }
}

// Rows without padding: a pixel of the last column ends its line, and the block at the top line.
TEST(Scale, QuarterTurnsOfRowsWithoutPadding) {
    // Four pixels of three bytes make 12 bytes, already a multiple of four, so the source rows
    // have no padding. The turned pictures are three pixels wide, 9 bytes padded to 12, so source
    // and result differ in their row layout.
    ColourLines picture(3, std::vector<COLORREF>(4));
    // Red is 10 * x + y, different for every one of the twelve pixels, so a pixel that lands in
    // the wrong place cannot go unnoticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) picture[y][x] = RGB(10 * x + y, 100 + y, 200 - x);
    const TestImage src = TestImage::FromColours(24, picture);
    TestImage cw, ccw;
    ASSERT_EQ(cw.Scale()->RotateClockwise(src.Image()), S_OK);
    ASSERT_EQ(ccw.Scale()->RotateCounterClockwise(src.Image()), S_OK);
    ColourLines clockwise(4, std::vector<COLORREF>(3)), counter(4, std::vector<COLORREF>(3));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The expected pictures come from coordinates alone: the top left pixel of the
            // clockwise one is picture[2][0], the bottom left of the source, and that of the other
            // is picture[0][3], its top right.
            clockwise[y][x] = picture[2 - x][y];
            counter[y][x] = picture[x][3 - y];
        }
    }
    EXPECT_EQ(cw.ReadColours(), clockwise);
    EXPECT_EQ(ccw.ReadColours(), counter);
}

TEST(Scale, EnlargeAndReduce) {
    const TestImage square = TestImage::FromValues(8, {{1, 2}, {3, 4}}, kGreys);
    const Lines enlarged = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    TestImage big, bigBytes;
    ASSERT_EQ(big.Scale()->Enlarge(square.Image(), 2), S_OK);
    ASSERT_EQ(bigBytes.Scale()->EnlargeBytes(square.Image(), 2), S_OK);
    EXPECT_EQ(big.ReadValues(), enlarged);
    EXPECT_EQ(bigBytes.ReadValues(), enlarged);

    Lines fourByThree = {{0, 1, 2, 3}, {10, 11, 12, 13}, {20, 21, 22, 23}};
    TestImage small;
    ASSERT_EQ(small.Scale()->Reduce(TestImage::FromValues(8, fourByThree, kGreys).Image(), 2), S_OK);
    // The result is 4 / 2 = 2 wide and 3 / 2 = 1 high, rounded down, so the third line is dropped.
    // Each 2 x 2 block gives its top left pixel, hence 0 and 2 and no average.
    EXPECT_EQ(small.ReadValues(), (Lines{{0, 2}}));

    // Stored rows anchor the byte-wise grid at the bottom line: lines 1 and 3 of four.
    Lines fiveByFour = {{0, 1, 2, 3, 4}, {10, 11, 12, 13, 14}, {20, 21, 22, 23, 24}, {30, 31, 32, 33, 34}};
    TestImage smallBytes;
    ASSERT_EQ(smallBytes.Scale()->ReduceBytes(TestImage::FromValues(8, fiveByFour, kGreys).Image(), 2), S_OK);
    EXPECT_EQ(smallBytes.ReadValues(), (Lines{{10, 12}, {30, 32}}));
}

TEST(Scale, BytewiseScalingStaysInsideTheRowsAtEveryDepth) {
    // One byte stands for one pixel, so only 8-bit pictures come out pixel-exact; at other depths
    // the bytes moved stay inside each row and the result has the right size.
    for (int depth : {1, 4, 16, 24, 32}) {
        const std::vector<COLORREF> palette =
            depth <= 8 ? std::vector<COLORREF>(1u << depth) : std::vector<COLORREF>{};
        // Nine pixels make rows with fewer bytes than pixels at the low depths: 2 bytes padded to
        // 4 at one bit, 5 padded to 8 at four bits. Moving one byte per pixel without a limit
        // would leave the row there.
        const TestImage src(depth, 9, 4, palette);
        TestImage big, small;
        ASSERT_EQ(big.Scale()->EnlargeBytes(src.Image(), 3), S_OK) << depth;
        EXPECT_EQ(big.Size(), (SIZE{27, 12}));
        ASSERT_EQ(small.Scale()->ReduceBytes(src.Image(), 2), S_OK) << depth;
        // Both sides round down: 9 / 2 = 4 and 4 / 2 = 2.
        EXPECT_EQ(small.Size(), (SIZE{4, 2}));
    }
}

TEST(Scale, FactorsAndSizesThatWouldDivideByZero) {
    const TestImage src = TestImage::FromValues(24, {{1, 2, 3}});
    TestImage out;
    // Zero would be a divisor when reducing and gives an empty picture when enlarging; a negative
    // factor has to be refused by the same check, before anything is created.
    for (int factor : {0, -3}) {
        EXPECT_EQ(out.Scale()->Enlarge(src.Image(), factor), E_INVALIDARG);
        EXPECT_EQ(out.Scale()->Reduce(src.Image(), factor), E_INVALIDARG);
        EXPECT_EQ(out.Scale()->EnlargeBytes(src.Image(), factor), E_INVALIDARG);
        EXPECT_EQ(out.Scale()->ReduceBytes(src.Image(), factor), E_INVALIDARG);
    }
    EXPECT_EQ(out.Scale()->Reduce(src.Image(), 2), E_INVALIDARG);  // height 1 / 2 = 0
    EXPECT_EQ(out.Scale()->CreateResized(src.Image(), 0, 4), E_INVALIDARG);
    EXPECT_EQ(out.Scale()->CreateResizedSmooth(src.Image(), 4, 0), E_INVALIDARG);
    // One target serves all the refused calls above, so this shows that none of them left an image
    // behind.
    EXPECT_EQ(out.Image()->IsCreated(), 0);
    // The factor is positive and passes the argument check, but 3 * 0x40000000 is 3221225472, more
    // than a signed 32-bit width holds. This failure therefore has a code of its own.
    EXPECT_EQ(out.Scale()->Enlarge(src.Image(), 0x40000000), E_UNEXPECTED);  // too big to create
    // An empty source is reported differently by the two methods: the turn names the missing
    // image, the crop calls it an invalid argument. Callers that compare codes depend on the
    // difference.
    EXPECT_EQ(out.Scale()->RotateClockwise(TestImage().Image()), IMG_E_NOIMAGE);
    EXPECT_EQ(out.Scale()->Crop(TestImage().Image(), RECT{0, 0, 1, 1}), E_INVALIDARG);
}

TEST(Scale, AddBorder) {
    const TestImage src =
        TestImage::FromColours(24, {{RGB(1, 0, 0), RGB(2, 0, 0)}, {RGB(3, 0, 0), RGB(4, 0, 0)}});
    TestImage out;
    // The widths are given in the order left, top, right, bottom. Here the result is 1 + 2 + 3 = 6
    // wide and 2 + 2 + 1 = 5 high; four different sides would show up as swapped rows or columns
    // if the order changed.
    ASSERT_EQ(out.Scale()->AddBorder(src.Image(), RGB(9, 9, 9), 1, 2, 3, 1), S_OK);
    const COLORREF b = RGB(9, 9, 9);
    EXPECT_EQ(out.ReadColours(), (ColourLines{{b, b, b, b, b, b},
                                              {b, b, b, b, b, b},
                                              {b, RGB(1, 0, 0), RGB(2, 0, 0), b, b, b},
                                              {b, RGB(3, 0, 0), RGB(4, 0, 0), b, b, b},
                                              {b, b, b, b, b, b}}));
    EXPECT_EQ(out.Scale()->AddBorder(src.Image(), b, -1, 0, 0, 0), E_INVALIDARG);
}

TEST(Scale, CropInsideAndAcrossTheEdge) {
    const TestImage src = TestImage::FromValues(8, {{1, 2, 3}, {4, 5, 6}}, kGreys);
    TestImage inside, across;
    ASSERT_EQ(inside.Scale()->Crop(src.Image(), RECT{1, 0, 3, 2}), S_OK);
    EXPECT_EQ(inside.ReadValues(), (Lines{{2, 3}, {5, 6}}));
    EXPECT_EQ(inside.Palette(), kGreys);
    // The part outside the source is 0, not whatever the new block held.
    ASSERT_EQ(across.Scale()->Crop(src.Image(), RECT{2, 1, 4, 3}), S_OK);
    EXPECT_EQ(across.ReadValues(), (Lines{{6, 0}, {0, 0}}));
}

// Resizes a picture whose pixel (x, y) has colour RGB(x, y, 0) and reports which source pixel
// each result pixel took.
std::pair<std::vector<int>, std::vector<int>> NearestSources(int w, int h, int w2, int h2) {
    ColourLines lines(h, std::vector<COLORREF>(w));
    for (int y = 0; y < h; ++y) {
        // Each coordinate must fit a colour channel of one byte, so this works for sides of up to
        // 256 pixels.
        for (int x = 0; x < w; ++x) lines[y][x] = RGB(x, y, 0);
    }
    TestImage out;
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_EQ(out.Scale()->CreateResized(TestImage::FromColours(24, lines).Image(), w2, h2), S_OK);
    const ColourLines got = out.ReadColours();
    std::vector<int> columns, rows;
    // Columns are read off the first line and rows off the first pixel of each line, which
    // describes the whole result as long as the two directions are mapped independently.
    for (COLORREF c : got[0]) columns.push_back(GetRValue(c));
    for (const auto& line : got) rows.push_back(GetGValue(line[0]));
    return {columns, rows};
}

TEST(Scale, NearestResizeMappings) {
    // These lists pin down the exact rounding. Enlarging 2 to 7 uses the last source pixel only at
    // the very end, and reducing 5 to 2 takes columns 0 and 3, where sampling at pixel centres
    // would take 1 and 3. A tidier formula would change existing results.
    EXPECT_EQ(NearestSources(3, 1, 5, 1).first, (std::vector<int>{0, 0, 1, 1, 2}));
    EXPECT_EQ(NearestSources(5, 1, 2, 1).first, (std::vector<int>{0, 3}));
    EXPECT_EQ(NearestSources(1, 2, 1, 7).second, (std::vector<int>{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(NearestSources(6, 2, 4, 5).first, (std::vector<int>{0, 2, 4, 5}));
}

TEST(Scale, SmoothResizeOnAPalettePicturePicksNearestEntries) {
    const TestImage src = TestImage::FromValues(8, {{0, 90}, {30, 60}}, kGreys);
    TestImage out;
    ASSERT_EQ(out.Scale()->CreateResizedSmooth(src.Image(), 4, 4), S_OK);
    EXPECT_EQ(out.ReadValues(),
              (Lines{{0, 30, 60, 90}, {10, 33, 56, 80}, {20, 36, 53, 70}, {30, 40, 50, 60}}));
}

TEST(Scale, ResizesOf24BitRowsMatchTheColourRowResizes) {
    // 32-bit pictures take the colour rows; 24-bit ones are resized on their stored bytes where
    // that is worth it. Both must give the same colours.
    struct Case {
        int w, h, w2, h2;
    };
    // Halvings of the width also take the vector path, wider pictures more than one step of it.
    const ColourLines picture = SamplePicture(203, 29, 5);
    // A new case must stay within the 203 x 29 sample: the height is used as an iterator offset
    // into its lines, and a greater width would be filled up with black.
    for (const Case& c :
         {Case{36, 28, 12, 7}, Case{37, 29, 37, 29}, Case{36, 28, 18, 14}, Case{9, 8, 23, 17},
          Case{2, 2, 4, 4}, Case{37, 29, 80, 61}, Case{37, 29, 10, 7}, Case{12, 9, 30, 4},
          Case{37, 29, 811, 599}, Case{34, 28, 17, 14}, Case{6, 2, 3, 1}, Case{37, 2, 32769, 3},
          Case{202, 29, 101, 29}, Case{200, 28, 100, 9}, Case{203, 29, 101, 14}}) {
        ColourLines part(picture.begin(), picture.begin() + c.h);
        for (auto& line : part) line.resize(static_cast<std::size_t>(c.w));
        for (bool smooth : {true, false}) {
            TestImage direct, viaColours;
            const TestImage src24 = TestImage::FromColours(24, part),
                            src32 = TestImage::FromColours(32, part);
            ASSERT_EQ(smooth ? direct.Scale()->CreateResizedSmooth(src24.Image(), c.w2, c.h2)
                             : direct.Scale()->CreateResized(src24.Image(), c.w2, c.h2),
                      S_OK);
            ASSERT_EQ(smooth ? viaColours.Scale()->CreateResizedSmooth(src32.Image(), c.w2, c.h2)
                             : viaColours.Scale()->CreateResized(src32.Image(), c.w2, c.h2),
                      S_OK);
            // Both depths hold eight bits per channel, so the colours must agree exactly, with no
            // tolerance.
            EXPECT_EQ(direct.ReadColours(), viaColours.ReadColours())
                << c.w << "x" << c.h << " -> " << c.w2 << "x" << c.h2 << (smooth ? " smooth" : "");
        }
    }
}

TEST(Scale, TheObjectItselfAsSourceIsReadBeforeItIsReplaced) {
    using Op = std::function<HRESULT(TestImage & target, IImage * src)>;
    // Every operation takes its target and source separately, so the same call can run once with
    // the target as its own source and once with a separate one.
    const std::pair<const char*, Op> ops[] = {
        {"rotate", [](TestImage& t, IImage* s) { return t.Scale()->RotateClockwise(s); }},
        {"resize", [](TestImage& t, IImage* s) { return t.Scale()->CreateResizedSmooth(s, 5, 2); }},
        {"enlarge", [](TestImage& t, IImage* s) { return t.Scale()->Enlarge(s, 2); }},
        {"border", [](TestImage& t, IImage* s) { return t.Scale()->AddBorder(s, 0, 1, 0, 0, 1); }},
        {"crop",
         [](TestImage& t, IImage* s) {
             return t.Scale()->Crop(s, RECT{1, 0, 3, 2});
         }},
        {"copy rect", [](TestImage& t, IImage* s) { return t.Mask()->CopyRect(s, 0, 1, 2, 2); }},
        {"convert",
         [](TestImage& t, IImage* s) { return t.Convert()->ConvertDepth(s, 8, 0, 3, 0, nullptr); }},
    };
    const ColourLines picture = SamplePicture(3, 2, 9);
    for (const auto& [name, op] : ops) {
        // A fresh picture for each operation, since the previous one has replaced the pixels of
        // its target.
        TestImage self = TestImage::FromColours(24, picture);
        TestImage other;
        ASSERT_EQ(op(self, self.Image()), S_OK) << name;
        // The temporary source lives until the end of the full expression, so it outlasts the call
        // that reads it.
        ASSERT_EQ(op(other, TestImage::FromColours(24, picture).Image()), S_OK) << name;
        EXPECT_EQ(self.ReadColours(), other.ReadColours()) << name;
    }
}

// Compares a quarter turn with ImageMagick's on its built-in photograph.
void CompareTurnWithImageMagick(bool clockwise) {
    const std::string convert = ImageMagickConvert();
    // The skip returns from this helper only. The tests that call it do nothing afterwards, so
    // they end as skipped; code added after the call would still run.
    if (convert.empty())
        GTEST_SKIP() << "ImageMagick is not installed";
    const std::string dir = testenv::MakeTempDir(clockwise ? "turn-cw" : "turn-ccw");
    const std::string photo = dir + "/photo.ppm", turned = dir + "/turned.ppm";
    // rose: is a picture built into ImageMagick, so no image file is needed. The depth of 8 gives
    // one byte per channel, which fits the 24-bit image read back.
    ASSERT_EQ(std::system((convert + " rose: -depth 8 " + photo).c_str()), 0);
    // ImageMagick turns clockwise for positive angles, hence 90 and -90.
    ASSERT_EQ(
        std::system((convert + " " + photo + " -rotate " + (clockwise ? "90" : "-90") + " -depth 8 " + turned)
                        .c_str()),
        0);
    const TestImage src = TestImage::ReadPpm(photo);
    TestImage ours;
    ASSERT_EQ(clockwise ? ours.Scale()->RotateClockwise(src.Image())
                        : ours.Scale()->RotateCounterClockwise(src.Image()),
              S_OK);
    // A quarter turn only moves pixels and interpolates nothing, so the two results must be
    // identical.
    EXPECT_EQ(ours.ReadColours(), TestImage::ReadPpm(turned).ReadColours());
}

TEST(Scale, ClockwiseTurnMatchesImageMagick) {
    CompareTurnWithImageMagick(true);
}

TEST(Scale, CounterClockwiseTurnMatchesImageMagick) {
    CompareTurnWithImageMagick(false);
}

}  // namespace
}  // namespace orvtest
