// Picture files from packed bitmaps: block sizes, the BMP file header, and PNG rows with padding.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "document/image_file_bmp.h"
#include "document/image_file_png.h"
#include "tests/document/bitmap_header.h"
#include "tests/document/render/png_pixels.h"

namespace {

BITMAPINFOHEADER WithImageSize(BITMAPINFOHEADER header, DWORD size) {
    header.biSizeImage = size;
    return header;
}

TEST(ImageFile, PackedBlockSizesCountHeaderMasksTableAndPaddedRows) {
    const struct {
        BITMAPINFOHEADER header;
        std::optional<std::size_t> size;
    } cases[] = {
        {BitmapHeader(5, 3, 24), 40 + 16 * 3},                       // rows of 15 bytes padded to 16
        {BitmapHeader(5, -3, 24), std::nullopt},                     // top-down rows are never held
        {BitmapHeader(5, 3, 24, BI_RGB, 2), 40 + 16 * 3},            // no table above 8 bits
        {WithImageSize(BitmapHeader(5, 3, 24), 1000), 40 + 16 * 3},  // the size field is not trusted
        {BitmapHeader(4, 2, 8, BI_RLE8), std::nullopt},              // blocks are handed out decoded
        {BitmapHeader(3, 2, 8), 40 + 256 * 4 + 4 * 2},               // a full table when none is counted
        {BitmapHeader(3, 2, 8, BI_RGB, 2), 40 + 2 * 4 + 4 * 2},      // only the colours used
        {BitmapHeader(33, 1, 1), 40 + 2 * 4 + 8},                    // 33 bits take two words
        {BitmapHeader(2, 2, 16, BI_BITFIELDS), 40 + 12 + 4 * 2},     // three masks
        {BitmapHeader(0, 2, 24), std::nullopt},
        {BitmapHeader(2, 0, 24), std::nullopt},
        {BitmapHeader(2, 2, 7), std::nullopt},
        {{12, 2, 2, 1, 24, 0, 0, 0, 0, 0, 0}, std::nullopt},  // not a 40-byte header
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackedBitmapSize(c.header), c.size)
            << c.header.biWidth << " x " << c.header.biHeight << " x " << c.header.biBitCount;
    }
}

// A 5 x 3 24-bit block whose pixel (x, y) from the top is red x * 50, green y * 100, blue 7.
std::vector<BYTE> OddWidthBlock() {
    const std::size_t stride = 16;
    std::vector<BYTE> block(40 + stride * 3, 0xEE);  // padding bytes are not zero on purpose
    const BITMAPINFOHEADER header = BitmapHeader(5, 3, 24);
    std::memcpy(block.data(), &header, sizeof header);
    for (int y = 0; y < 3; ++y) {
        BYTE* row = block.data() + 40 + stride * (2 - y);  // bottom-up
        for (int x = 0; x < 5; ++x) {
            row[3 * x] = 7;
            row[3 * x + 1] = static_cast<BYTE>(y * 100);
            row[3 * x + 2] = static_cast<BYTE>(x * 50);
        }
    }
    return block;
}

// The block with the padding byte after each 15-byte row cleared.
std::vector<BYTE> ZeroPadded(std::vector<BYTE> block) {
    for (std::size_t y = 0; y < 3; ++y) block.at(40 + 16 * y + 15) = 0;
    return block;
}

TEST(ImageFile, BmpIsTheFileHeaderThenTheBlock) {
    const std::vector<BYTE> block = ZeroPadded(OddWidthBlock());
    const std::optional<std::string> file = EncodeBmpFile(reinterpret_cast<const BITMAPINFO*>(block.data()));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 14 + block.size());
    BITMAPFILEHEADER header;
    std::memcpy(&header, file->data(), sizeof header);
    // The fields are packed, so they are copied out before a comparison takes them by reference.
    const WORD type = header.bfType;
    const DWORD size = header.bfSize;
    const DWORD offset = header.bfOffBits;
    EXPECT_EQ(type, 0x4D42);
    EXPECT_EQ(size, file->size());
    EXPECT_EQ(offset, 14u + 40u);
    EXPECT_EQ(std::memcmp(file->data() + 14, block.data(), block.size()), 0);
    EXPECT_FALSE(EncodeBmpFile(nullptr));

    // The parts are that same header and the block itself, not a copy of it.
    const auto* packed = reinterpret_cast<const BITMAPINFO*>(block.data());
    const std::optional<BmpFileParts> parts = BmpFilePartsOf(packed);
    ASSERT_TRUE(parts);
    EXPECT_EQ(std::string(parts->header.data(), parts->header.size()), file->substr(0, 14));
    EXPECT_EQ(static_cast<const void*>(parts->block.data()), static_cast<const void*>(packed));
    EXPECT_EQ(parts->block.size(), block.size());
    EXPECT_FALSE(BmpFilePartsOf(nullptr));
}

// A 24-bit block whose colours-used and image-size fields say more than it holds: both files take
// the one row that follows the header, as the image server stores it.
TEST(ImageFile, RowsFollowTheHeaderAsTheServerKeepsThem) {
    std::vector<BYTE> block(64, 0x11);
    const BITMAPINFOHEADER header = WithImageSize(BitmapHeader(1, 1, 24, BI_RGB, 2), 16);
    std::memcpy(block.data(), &header, sizeof header);
    const BYTE row[] = {7, 8, 9, 0};  // blue, green, red and the padding byte
    std::memcpy(block.data() + 40, row, sizeof row);
    const auto* packed = reinterpret_cast<const BITMAPINFO*>(block.data());

    const std::optional<std::string> file = EncodeBmpFile(packed);
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, file->substr(0, 14) + std::string(block.begin(), block.begin() + 44));
    BITMAPFILEHEADER fileHeader;
    std::memcpy(&fileHeader, file->data(), sizeof fileHeader);
    const DWORD offset = fileHeader.bfOffBits;
    EXPECT_EQ(offset, 14u + 40u);

    const Pixels pixels = DecodePng(EncodePngFile(packed).value());
    ASSERT_EQ(pixels.width, 1);
    EXPECT_EQ(pixels.At(0, 0), (std::array<std::uint8_t, 3>{9, 8, 7}));
}

TEST(ImageFile, BmpRowPaddingIsWrittenAsZeros) {
    const std::vector<BYTE> dirty = OddWidthBlock();
    const std::vector<BYTE> clean = ZeroPadded(dirty);
    const auto* packed = reinterpret_cast<const BITMAPINFO*>(dirty.data());
    const std::string expected(clean.begin(), clean.end());
    EXPECT_EQ(EncodeBmpFile(packed).value().substr(14), expected);
    // The parts hold a cleared copy of their own, and the block handed in is left as it was.
    std::optional<BmpFileParts> parts = BmpFilePartsOf(packed);
    ASSERT_TRUE(parts);
    const BmpFileParts moved = std::move(*parts);
    parts.reset();
    EXPECT_EQ(moved.block, expected);
    EXPECT_EQ(dirty[40 + 15], 0xEE);
}

TEST(ImageFile, PngHoldsTheRowsTopDownInRedGreenBlue) {
    const std::vector<BYTE> block = OddWidthBlock();
    const Pixels pixels = DecodePng(EncodePngFile(reinterpret_cast<const BITMAPINFO*>(block.data())).value());
    ASSERT_EQ(pixels.width, 5);
    ASSERT_EQ(pixels.height, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(pixels.At(x, y), (std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(x * 50),
                                                                    static_cast<std::uint8_t>(y * 100), 7}))
                << x << ", " << y;
        }
    }
    std::vector<BYTE> paletted = block;
    reinterpret_cast<BITMAPINFOHEADER*>(paletted.data())->biBitCount = 8;
    EXPECT_FALSE(EncodePngFile(reinterpret_cast<const BITMAPINFO*>(paletted.data())));
}

// A width x height block of the given depth and row order whose pixel (x, y) from the top has colour
// number (x + width y) % colours: red and green spread the number, blue is 7.
std::vector<BYTE> BlockOfColours(int width, int height, int colours, WORD bits, bool topDown) {
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::vector<BYTE> block(40 + stride * height, 0xEE);
    const BITMAPINFOHEADER header = BitmapHeader(width, topDown ? -height : height, bits);
    std::memcpy(block.data(), &header, sizeof header);
    for (int y = 0; y < height; ++y) {
        BYTE* row = block.data() + 40 + stride * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int n = (x + width * y) % colours;
            BYTE* pixel = row + x * (bits / 8);
            pixel[0] = 7;
            pixel[1] = static_cast<BYTE>(n / 16 * 17);
            pixel[2] = static_cast<BYTE>(n % 16 * 17);
        }
    }
    return block;
}

// A picture of few colours is written as indices at the smallest depth that holds them, one of more
// colours as red, green, blue; either way it reads back as the same colours, whatever the width's
// padding, the row order or the stored depth.
TEST(ImageFile, PngStoresFewColoursAsIndicesAndReadsThemBack) {
    const struct {
        int colours;
        WORD bits;
        bool topDown;
        int fileBitDepth;
        int fileColourType;  // 3 palette, 2 RGB
    } cases[] = {
        {1, 24, false, 1, 3},  {2, 24, false, 1, 3},   {3, 32, true, 2, 3},    {5, 24, true, 4, 3},
        {17, 32, false, 8, 3}, {256, 24, false, 8, 3}, {257, 24, false, 8, 2}, {257, 32, true, 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours, " + std::to_string(c.bits) + " bits" +
                     (c.topDown ? ", top-down" : ""));
        // One pixel a row, rows that end a byte after a whole one, and bits left over at every depth.
        for (const int width : {1, 9, 37}) {
            const int height = 29 * 37 / width;  // enough pixels for every colour
            const std::vector<BYTE> block = BlockOfColours(width, height, c.colours, c.bits, c.topDown);
            const std::string file = EncodePngFile(reinterpret_cast<const BITMAPINFO*>(block.data())).value();
            ASSERT_GT(file.size(), 26u);
            EXPECT_EQ(static_cast<BYTE>(file[24]), c.fileBitDepth);
            EXPECT_EQ(static_cast<BYTE>(file[25]), c.fileColourType);
            const Pixels pixels = DecodePng(file);
            ASSERT_EQ(pixels.width, width);
            ASSERT_EQ(pixels.height, height);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int n = (x + width * y) % c.colours;
                    ASSERT_EQ(pixels.At(x, y),
                              (std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(n % 16 * 17),
                                                           static_cast<std::uint8_t>(n / 16 * 17), 7}))
                        << x << ", " << y << " of " << width << " x " << height;
                }
            }
        }
    }
}

}  // namespace

// A width x height block of the given depth and row order whose pixel (x, y) from the top has the colour
// colourAt(x, y); padding bytes are not zero on purpose.
template <class ColourAt>
std::vector<BYTE> BlockOf(int width, int height, WORD bits, bool topDown, ColourAt colourAt) {
    const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    std::vector<BYTE> bytes(40 + stride * height, 0xEE);
    const BITMAPINFOHEADER header = BitmapHeader(width, topDown ? -height : height, bits);
    std::memcpy(bytes.data(), &header, sizeof header);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = bytes.data() + 40 + stride * (topDown ? y : height - 1 - y) + x * (bits / 8);
            const COLORREF c = colourAt(x, y);
            pixel[0] = GetBValue(c);
            pixel[1] = GetGValue(c);
            pixel[2] = GetRValue(c);
        }
    return bytes;
}

// Runs of one colour between pixels that change at every step, at every index depth: a 24-bit picture
// (whose runs are taken sixteen pixels at a time) gives the very file its 32-bit twin gives (taken
// pixel by pixel), and reads back as its colours.
TEST(ImageFile, PngOfRunsBetweenChangingPixelsIsTheFileOfItsThirtyTwoBitTwin) {
    for (const int colours : {2, 3, 5, 17, 256}) {
        const auto colourAt = [colours](int x, int y) {
            const int n = x % 41 < 34 ? (x / 17 + y) % colours : (x * 7 + y) % colours;
            return RGB(n % 16 * 17, n / 16 * 17, 7);
        };
        for (const int width : {17, 33, 48, 100}) {
            SCOPED_TRACE(std::to_string(colours) + " colours, " + std::to_string(width) + " wide");
            const std::vector<BYTE> rows24 = BlockOf(width, 23, 24, false, colourAt);
            const std::vector<BYTE> rows32 = BlockOf(width, 23, 32, true, colourAt);
            const std::string file =
                EncodePngFile(reinterpret_cast<const BITMAPINFO*>(rows24.data())).value();
            EXPECT_EQ(file, EncodePngFile(reinterpret_cast<const BITMAPINFO*>(rows32.data())).value());
            const Pixels pixels = DecodePng(file);
            ASSERT_EQ(pixels.width, width);
            for (int y = 0; y < 23; ++y)
                for (int x = 0; x < width; ++x) {
                    const COLORREF c = colourAt(x, y);
                    ASSERT_EQ(pixels.At(x, y),
                              (std::array<std::uint8_t, 3>{GetRValue(c), GetGValue(c), GetBValue(c)}))
                        << x << ", " << y;
                }
        }
    }
}

// A picture drawn in two colours and told so is written without counting its colours first, into the
// very file the count gives: the same palette order (the top row's last pixel's colour first, the
// other only when some pixel has it) and the same bits, whatever the width, depth and row order.
TEST(ImageFile, PngOfTwoKnownColoursIsTheFileCountingGives) {
    constexpr COLORREF kPaper = RGB(255, 255, 255), kInk = RGB(110, 70, 30);
    const auto lines = [](int x, int y) { return (x * 7 + y * 13) % 11 == 0 || x == y ? kInk : kPaper; };
    const auto paperFirst = [&](int x, int y) { return y == 0 ? kPaper : lines(x, y); };
    const auto paperOnly = [](int, int) { return kPaper; };
    const auto neitherFirst = [&](int x, int y) { return y == 0 ? RGB(1, 2, 3) : lines(x, y); };
    for (const int width : {1, 7, 8, 16, 17, 45, 100}) {
        for (const WORD bits : {WORD{24}, WORD{32}}) {
            for (const bool topDown : {false, true}) {
                SCOPED_TRACE(std::to_string(width) + " wide, " + std::to_string(bits) + " bits" +
                             (topDown ? ", top-down" : ""));
                const struct {
                    const char* name;
                    std::vector<BYTE> bytes;
                    SKnownColours known;
                } cases[] = {
                    {"lines on paper", BlockOf(width, 9, bits, topDown, lines), {kPaper, kInk}},
                    {"a top row of paper", BlockOf(width, 9, bits, topDown, paperFirst), {kPaper, kInk}},
                    {"no line drawn", BlockOf(width, 9, bits, topDown, paperOnly), {kPaper, kInk}},
                    {"lines in the paper's colour",
                     BlockOf(width, 9, bits, topDown, paperOnly),
                     {kPaper, kPaper}},
                    {"a top row of neither", BlockOf(width, 9, bits, topDown, neitherFirst), {kPaper, kInk}},
                };
                for (const auto& c : cases) {
                    const auto* packed = reinterpret_cast<const BITMAPINFO*>(c.bytes.data());
                    const std::optional<CBytePieces> told = EncodePngPieces(packed, c.known);
                    ASSERT_TRUE(told) << c.name;
                    EXPECT_EQ(told->Joined(), EncodePngFile(packed).value()) << c.name;
                }
            }
        }
    }
}
