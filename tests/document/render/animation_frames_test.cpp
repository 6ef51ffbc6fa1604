// The pieces of a growth animation: where a frame changed, the palette of an animation's colours,
// and the dithering onto it, held against the image server's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "document/colour_census.h"
#include "document/frame_difference.h"
#include "document/palette_dither.h"
#include "document/picture_image.h"
#include "imageserver/interfaces/i_image_convert.h"
#include "platform/bitmap_geometry.h"
#include "platform/com_scope.h"
#include "tests/document/image_server.h"

namespace {

// A frame of 3-byte pixels, bottom-up rows padded to four bytes, as the image stores them.
struct Frame {
    LONG width, height;
    std::vector<BYTE> bits;
    Frame(LONG w, LONG h, COLORREF fill) : width(w), height(h), bits(DibStride(w, 24) * h) {
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) Set(x, y, fill);
    }
    void Set(LONG x, LONG y, COLORREF c) {
        BYTE* p = bits.data() + DibStride(width, 24) * (height - 1 - y) + 3 * x;
        p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
    FrameRows Rows() const { return {bits.data(), width, height, DibStride(width, 24), 3}; }
};

TEST(FrameDifference, TheRectangleHoldsEveryChangedPixelAndNoMore) {
    const struct {
        const char* what;
        std::vector<POINT> changed;
        RECT rect;
    } cases[] = {
        {"nothing", {}, {0, 0, 0, 0}},
        {"one pixel", {{3, 2}}, {3, 2, 4, 3}},
        {"the corners", {{0, 0}, {6, 4}}, {0, 0, 7, 5}},
        {"the last column, a middle line", {{6, 1}, {2, 3}}, {2, 1, 7, 4}},
    };
    const Frame before(7, 5, RGB(1, 2, 3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Frame after = before;
        for (const POINT p : c.changed) after.Set(p.x, p.y, RGB(1, 2, 4));  // one byte of the pixel
        const RECT r = ChangedRectangle(before.Rows(), after.bits.data());
        EXPECT_EQ(r.left, c.rect.left);
        EXPECT_EQ(r.top, c.rect.top);
        EXPECT_EQ(r.right, c.rect.right);
        EXPECT_EQ(r.bottom, c.rect.bottom);
    }
}

TEST(ColourCensus, ManyColoursGiveAPaletteThatKeepsTheBigAreasExact) {
    CColourCensus census;
    Frame frame(64, 64, RGB(255, 255, 255));
    for (LONG x = 0; x < 64; ++x) frame.Set(x, 10, RGB(30, 70, 110));  // the line colour
    census.CountFrame(frame.Rows());
    EXPECT_EQ(census.Distinct(), 2u);
    EXPECT_EQ(census.Palette(256), std::vector<COLORREF>({RGB(30, 70, 110), RGB(255, 255, 255)}));
    // A later frame brings a gradient of 600 colours, and one just off the background.
    const Frame before = frame;
    for (LONG i = 0; i < 600; ++i) frame.Set(i % 64, 20 + i / 64, RGB(i % 256, i / 3 % 256, 255 - i % 200));
    frame.Set(0, 40, RGB(253, 254, 255));
    census.CountChanges(before.Rows(), frame.bits.data(), ChangedRectangle(before.Rows(), frame.bits.data()));
    EXPECT_GT(census.Distinct(), 256u);
    const std::vector<COLORREF> palette = census.Palette(255);
    EXPECT_LE(palette.size(), 255u);
    // Every colour shown has an entry near it.
    for (LONG i = 0; i < 600; ++i) {
        const int r = i % 256, g = i / 3 % 256, b = 255 - i % 200;
        const bool near = std::any_of(palette.begin(), palette.end(), [&](COLORREF c) {
            return std::abs(GetRValue(c) - r) <= 8 && std::abs(GetGValue(c) - g) <= 8 &&
                   std::abs(GetBValue(c) - b) <= 8;
        });
        EXPECT_TRUE(near) << r << " " << g << " " << b;
    }
    EXPECT_EQ(palette[0], RGB(255, 255, 255));  // the most pixels first, exactly
    EXPECT_NE(std::find(palette.begin(), palette.end(), RGB(30, 70, 110)), palette.end());
    for (const COLORREF c : palette) {
        const bool nearWhite = GetRValue(c) > 250 && GetGValue(c) > 250 && GetBValue(c) > 250;
        EXPECT_TRUE(!nearWhite || c == RGB(255, 255, 255)) << std::hex << c;
    }
}

// The frames are dithered as the image server dithers: on a palette whose every 15-bit colour cell
// has one nearest entry (greys whose midpoints fall between cells), the server's cached search finds
// the exact one, and the entries must be the same pixel for pixel.
TEST(PaletteDither, GivesTheImageServersFloydSteinbergEntries) {
    ASSERT_TRUE(RegisterImageServerOnce()) << ORVIMAGE_MODULE_PATH;
    const CComScope com;
    const std::vector<COLORREF> greys = {RGB(0, 0, 0), RGB(63, 63, 63), RGB(128, 128, 128),
                                         RGB(191, 191, 191), RGB(255, 255, 255)};
    const LONG width = 37, height = 23;
    CInterfacePtr<IImage> source;
    ASSERT_EQ(MakePictureImage(CreateServerImage, SIZE{width, height}, 0, source), PictureImageStep::kDone);
    BYTE* bits = nullptr;
    ASSERT_TRUE(SUCCEEDED(source->GetBits(&bits)));
    for (LONG row = 0; row < height; ++row)
        for (LONG x = 0; x < width; ++x)
            std::memset(bits + DibStride(width, 24) * row + 3 * x, (x * 7 + row * 11) % 256, 3);
    CInterfacePtr<IImage> target;
    ASSERT_TRUE(SUCCEEDED(CreateServerImage(target.put())));
    const auto convert = QueryInterfacePtr<IImageConvert>(target.get(), IID_IImageConvert);
    ASSERT_TRUE(convert);
    ASSERT_TRUE(
        SUCCEEDED(convert->ConvertDepth(source, 8, 2, 3, static_cast<UINT>(greys.size()), greys.data())));
    BYTE* expected = nullptr;
    ASSERT_TRUE(SUCCEEDED(target->GetBits(&expected)));

    CPaletteDither dither(greys);
    const BYTE* entries = dither.Frame({bits, width, height, DibStride(width, 24), 3});
    int differ = 0;
    for (LONG row = 0; row < height; ++row)
        for (LONG x = 0; x < width; ++x)
            differ += entries[row * width + x] != expected[DibStride(width, 8) * row + x];
    EXPECT_EQ(differ, 0);
}

}  // namespace
