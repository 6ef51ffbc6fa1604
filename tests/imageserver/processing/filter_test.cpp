// IImageFilter on image objects: every depth, palettes, and the median against ImageMagick.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/common/test_env.h"
#include "tests/imageserver/processing/test_image.h"

namespace orvtest {
namespace {

using Method = HRESULT (IImageFilter::*)();

// Pointers to members let one loop call every listed filter. A filter missing from this table is
// not covered by the flat-picture test below.
const Method kAll[] = {&IImageFilter::BlurGauss3,   &IImageFilter::BlurMean3,    &IImageFilter::BlurGauss5,
                       &IImageFilter::BlurMean5,    &IImageFilter::Median3,      &IImageFilter::Median5,
                       &IImageFilter::SharpenSoft4, &IImageFilter::SharpenSoft8, &IImageFilter::Sharpen4,
                       &IImageFilter::Sharpen8};

// A mean, a median and a sharpening whose weights add up to one all give back a flat colour. Any
// change therefore points at rounding, packing or the handling of pixels outside the 6 x 5
// picture.
TEST(Filter, OneColourStaysAtEveryDepth) {
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(40, 80, 120), RGB(255, 255, 255)};
    struct Case {
        int depth;
        COLORREF colour;
        std::vector<COLORREF> palette;
    };
    // Each colour must survive storage exactly, or the comparison would fail before filtering
    // mattered. At 16 bits 248 and 8 are multiples of 8 and 252 of 4; at 15 bits all three
    // channels are multiples of 8. Palette cases use an entry that exists.
    const Case cases[] = {{24, RGB(12, 200, 255), {}},
                          {32, RGB(1, 2, 3), {}},
                          {16, RGB(248, 252, 8), {}},
                          {15, RGB(8, 16, 248), {}},
                          {8, RGB(40, 80, 120), palette},
                          {4, RGB(40, 80, 120), palette},
                          {1, RGB(255, 255, 255), {RGB(0, 0, 0), RGB(255, 255, 255)}}};
    for (const Case& c : cases) {
        const ColourLines flat(5, std::vector<COLORREF>(6, c.colour));
        for (Method m : kAll) {
            // The filters work in place, so each one gets a fresh picture.
            TestImage image = TestImage::FromColours(c.depth, flat, c.palette);
            ASSERT_EQ((image.Filter()->*m)(), S_OK);
            EXPECT_EQ(image.ReadColours(), flat) << "depth " << c.depth;
        }
    }
}

TEST(Filter, SingleWhitePixelAndThePaletteNearestEntry) {
    ColourLines dot(5, std::vector<COLORREF>(5, 0));
    dot[2][2] = RGB(255, 255, 255);
    TestImage blurred = TestImage::FromColours(24, dot);
    ASSERT_EQ(blurred.Filter()->BlurGauss3(), S_OK);
    const ColourLines got = blurred.ReadColours();
    // The weights are 4, 2 and 1 sixteenths, rounded down: 255 x 4 / 16 = 63.75 gives 63, a side
    // neighbour 31.875 gives 31, a corner 15.94 gives 15.
    EXPECT_EQ(got[2][2], RGB(63, 63, 63));
    EXPECT_EQ(got[1][2], RGB(31, 31, 31));
    EXPECT_EQ(got[1][1], RGB(15, 15, 15));
    TestImage sharp = TestImage::FromColours(24, dot);
    ASSERT_EQ(sharp.Filter()->Sharpen4(), S_OK);
    // The results are not clamped to 0..255. The expected numbers are the low bytes of 5 x 255 =
    // 1275, which is 251, and of 0 - 255 = -255, which is 1.
    EXPECT_EQ(sharp.ReadColours()[2][2], RGB(251, 251, 251));
    EXPECT_EQ(sharp.ReadColours()[2][3], RGB(1, 1, 1));

    // On a palette image the blurred 63 is stored as the nearest entry (grey 70), the 15s as black.
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(70, 70, 70), RGB(255, 255, 255)};
    TestImage indexed = TestImage::FromColours(8, dot, palette);
    ASSERT_EQ(indexed.Filter()->BlurGauss3(), S_OK);
    const Lines values = indexed.ReadValues();
    EXPECT_EQ(values[2][2], 1);
    EXPECT_EQ(values[1][1], 0);
    // Filtered colours are fitted to the entries already there; the palette itself must not
    // change.
    EXPECT_EQ(indexed.Palette(), palette);
    EXPECT_EQ(TestImage().Filter()->Median3(), IMG_E_EMPTY);
}

TEST(Filter, Median3MatchesImageMagick) {
    const std::string convert = ImageMagickConvert();
    if (convert.empty())
        GTEST_SKIP() << "ImageMagick is not installed";
    const std::string dir = testenv::MakeTempDir("median");
    const std::string photo = dir + "/photo.ppm", median = dir + "/median.ppm";
    ASSERT_EQ(std::system((convert + " rose: -depth 8 " + photo).c_str()), 0);
    // Repeating the edge pixels outside the picture makes the border windows comparable too, so
    // the whole picture can be checked for equality.
    ASSERT_EQ(
        std::system((convert + " " + photo + " -virtual-pixel edge -statistic median 3x3 -depth 8 " + median)
                        .c_str()),
        0);
    TestImage ours = TestImage::ReadPpm(photo);
    ASSERT_EQ(ours.Filter()->Median3(), S_OK);
    EXPECT_EQ(ours.ReadColours(), TestImage::ReadPpm(median).ReadColours());
}

}  // namespace
}  // namespace orvtest
