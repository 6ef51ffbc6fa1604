// AttachDib: core headers and RLE rows converted, bitmaps written by another program read back, and
// every kind of bad block refused or cut short without touching memory outside it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/imageserver/orv_test_object.h"

using orvtest::HeaderBytes;
using orvtest::MallocBlock;
using orvtest::NewImage;
using orvtest::Query;
using orvtest::Ref;

namespace {

// The packed bitmap of a .bmp file: everything after its 14-byte file header.
std::string PackedFromFile(const std::string& name) {
    // A file that cannot be opened leaves bytes empty, and one of 14 bytes or fewer has nothing
    // behind its file header. Both come back as an empty string, which AttachFile reports with the
    // file's name.
    std::ifstream in(std::string(ORV_FIXTURES) + "/" + name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return bytes.size() > 14 ? bytes.substr(14) : std::string();
}

// Every row of an image read through one of IImageValues' whole-row readers, top row first.
template <class Value>
std::vector<Value> AllRows(IImage* image, HRESULT (IImageValues::*readRow)(int, Value*)) {
    // The member pointer selects the reader and fixes Value, so colours and stored values share
    // this loop. Row y lands at y * cx in one flat vector: in a 5-wide image, pixel (1, 1) is
    // element 6.
    SIZE size{};
    image->GetSize(&size);
    auto values = Query<IImageValues>(image, IID_IImageValues);
    std::vector<Value> all(static_cast<std::size_t>(size.cx) * size.cy);
    for (int y = 0; y < size.cy; ++y)
        (values.get()->*readRow)(y, all.data() + static_cast<std::size_t>(y) * size.cx);
    return all;
}

std::vector<COLORREF> AllColors(IImage* image) {
    return AllRows(image, &IImageValues::GetColorRowAll);
}

std::vector<int> AllValues(IImage* image) {
    return AllRows(image, &IImageValues::GetValueRowAll);
}

// The checks are EXPECT because gtest's ASSERT macros need a void function. The block is not freed
// here: after S_OK it belongs to the object, while the tests of refused blocks free theirs.
Ref<IImage> AttachFile(const std::string& name) {
    auto image = NewImage();
    const std::string packed = PackedFromFile(name);
    EXPECT_FALSE(packed.empty()) << name;
    EXPECT_EQ(image->AttachDib(MallocBlock(packed)), S_OK) << name;
    return image;
}

// Whatever form the block arrived in, GetPackedDib must hand out a 40-byte header with
// uncompressed rows, and the colours must equal those of the plain file.
TEST(AttachDib, ConvertedBitmapsMatchTheirUncompressedTwin) {
    auto plain = AttachFile("rle8_plain.bmp");
    const std::vector<COLORREF> expected = AllColors(plain.get());
    for (const char* name : {"rle8.bmp", "core8.bmp"}) {
        auto image = AttachFile(name);
        PIMGINFO info = nullptr;
        ASSERT_EQ(image->GetPackedDib(&info), S_OK);
        EXPECT_EQ(info->bmiHeader.biSize, 40u);
        EXPECT_EQ(info->bmiHeader.biCompression, BI_RGB);
        EXPECT_EQ(info->bmiHeader.biSizeImage, 0u);
        EXPECT_EQ(AllColors(image.get()), expected) << name;
        EXPECT_EQ(image->IsCompatible(plain.get()), S_OK) << name;
    }
}

TEST(AttachDib, CoreHeader24Bit) {
    auto image = AttachFile("core24.bmp");
    int depth = 0;
    image->GetDepthColor(&depth);
    EXPECT_EQ(depth, 24);
    const std::vector<COLORREF> colors = AllColors(image.get());
    // Only element 6 has the second colour, and the three channels differ within both colours, so
    // a shifted pixel or exchanged red and blue fails the loop.
    ASSERT_EQ(colors.size(), 15u);
    for (std::size_t k = 0; k < colors.size(); ++k)
        EXPECT_EQ(colors[k], k == 6 ? RGB(0xFF, 0x80, 0x00) : RGB(0x10, 0x20, 0x30)) << k;
}

// A packed RLE bitmap: its header, a table of greys, then the stream.
std::string Rle(int width, int height, int bits, const std::vector<int>& stream, DWORD sizeImage = 0) {
    // The header's biClrUsed stays 0, which stands for a full table. The stream therefore starts
    // at byte 40 + 256 * 4 = 1064 for 8 bits and at 40 + 16 * 4 = 104 for 4 bits.
    const DWORD entries = bits == 8 ? 256 : 16;
    std::string bytes = HeaderBytes(width, height, bits, bits == 8 ? BI_RLE8 : BI_RLE4, 0, sizeImage);
    for (DWORD k = 0; k < entries; ++k) bytes += std::string{char(k), char(k), char(k), 0};
    for (int b : stream) bytes += static_cast<char>(b);
    return bytes;
}

struct RleCase {
    const char* name;
    int width, height, bits;
    // Bytes after the colour table. In Rle4RunsAndLiterals, 5 0x12 alternates two nibbles into 1 2
    // 1 2 1, and 0 0 ends that bottom row. Then 0 3 0x34 0x50 gives the literals 3 4 5, 2 0x77
    // gives 7 7, and 0 1 ends the bitmap.
    std::vector<int> stream;
    // Goes into biSizeImage. With 0 the stream may reach to the end of the block; with 4,
    // DeclaredSizeBoundsTheStream stops after the pairs 1 4 and 1 5 and the row reads 4, 5, 0, 0.
    DWORD sizeImage;
    // Holds width * height stored values. Pixels the stream does not reach are expected as 0.
    std::vector<int> topDownValues;
};

class RleDecoding : public testing::TestWithParam<RleCase> {};

// A stream that runs over is cut short, not refused, so AttachDib still returns S_OK. In
// RunPastItsRowStops the run of ten fills the 3-wide row, and the following run of 9s is dropped
// too because no end of row came between. A literal of 20 with three bytes behind it stores none
// of them.
TEST_P(RleDecoding, DecodesWhatTheStreamHoldsAndStaysInside) {
    const RleCase& c = GetParam();
    auto image = NewImage();
    ASSERT_EQ(image->AttachDib(MallocBlock(Rle(c.width, c.height, c.bits, c.stream, c.sizeImage))), S_OK);
    EXPECT_EQ(AllValues(image.get()), c.topDownValues);
}

// Rows are listed top line first; the stream starts with the bottom line.
INSTANTIATE_TEST_SUITE_P(
    Streams, RleDecoding,
    testing::Values(
        RleCase{"Rle4RunsAndLiterals",
                5,
                2,
                4,
                {5, 0x12, 0, 0, 0, 3, 0x34, 0x50, 2, 0x77, 0, 1},
                0,
                {3, 4, 5, 7, 7, 1, 2, 1, 2, 1}},
        RleCase{"Rle8OddLiteralIsPadded",
                4,
                2,
                8,
                {0, 3, 9, 8, 7, 0, 1, 6, 0, 0, 4, 2, 0, 1},
                0,
                {2, 2, 2, 2, 9, 8, 7, 6}},
        RleCase{"RunPastItsRowStops", 3, 2, 8, {10, 5, 3, 9, 0, 1}, 0, {0, 0, 0, 5, 5, 5}},
        RleCase{"Rle4RunPastItsRowStops", 3, 2, 4, {10, 0x12, 0, 1}, 0, {0, 0, 0, 1, 2, 1}},
        RleCase{"LiteralPastItsRowStops", 3, 2, 8, {0, 6, 1, 2, 3, 4, 5, 6, 0, 1}, 0, {0, 0, 0, 1, 2, 3}},
        RleCase{"RunPastTheLastRowStops", 2, 2, 8, {2, 1, 0, 0, 2, 2, 0, 0, 2, 3, 0, 1}, 0, {2, 2, 1, 1}},
        RleCase{"LiteralPastTheBytesStops", 4, 1, 8, {1, 4, 0, 20, 1, 2, 3}, 0, {4, 0, 0, 0}},
        RleCase{"DeclaredSizeBoundsTheStream", 4, 1, 8, {1, 4, 1, 5, 1, 6, 0, 1}, 4, {4, 5, 0, 0}},
        RleCase{"StreamWithoutEndKeepsRows", 3, 1, 8, {3, 7}, 0, {7, 7, 7}}),
    [](const testing::TestParamInfo<RleCase>& info) { return std::string(info.param.name); });

TEST(AttachDib, DeltaEscapeIsRefusedAndNothingChanges) {
    auto image = NewImage();
    ASSERT_EQ(image->Create(24, {3, 3}, 0, nullptr), S_OK);
    PIMGINFO before = nullptr;
    image->GetPackedDib(&before);
    // A valid run of two 1s precedes the 0 2 escape, so the refusal must leave the object alone
    // even when the stream begins with pixels that can be decoded.
    BITMAPINFO* block = MallocBlock(Rle(4, 4, 8, {2, 1, 0, 2, 1, 1, 0, 1}));
    EXPECT_EQ(image->AttachDib(block), E_NOTIMPL);
    PIMGINFO after = nullptr;
    image->GetPackedDib(&after);
    EXPECT_EQ(after, before);
    std::free(block);  // still the caller's
}

struct BadBlock {
    const char* name;
    std::string bytes;
    HRESULT attachDib;
    // Differs from attachDib for some RLE and core header blocks: Attach answers E_NOTIMPL to
    // them, where AttachDib gets as far as their sizes.
    HRESULT attach;
};

std::string Truncated(std::string s, std::size_t n) {
    return s.substr(0, n);
}

class BadBlocks : public testing::TestWithParam<BadBlock> {};

TEST_P(BadBlocks, RefusedWithTheObjectUnchanged) {
    const BadBlock& c = GetParam();
    // Each pass makes its own object and block, so neither call sees what the other did. Equal
    // pointers before and after show that the object kept the bitmap it had, and the refused block
    // stays with the test, which frees it.
    for (bool packed : {true, false}) {
        auto image = NewImage();
        ASSERT_EQ(image->Create(8, {2, 2}, 0, nullptr), S_OK);
        PIMGINFO before = nullptr;
        image->GetPackedDib(&before);
        BITMAPINFO* block = MallocBlock(c.bytes);
        EXPECT_EQ(packed ? image->AttachDib(block) : image->Attach(block, nullptr),
                  packed ? c.attachDib : c.attach);
        PIMGINFO after = nullptr;
        EXPECT_EQ(image->GetPackedDib(&after), S_OK);
        EXPECT_EQ(after, before);
        std::free(block);
    }
}

// A row of 4 pixels at 24 bits takes 12 bytes, so these 16 are enough for one. Blocks that claim a
// single such row are thus refused for their header field, not for missing pixels.
const std::string k24Row = std::string(16, '\x11');

// HeightLiesAboutTheRows claims 1000 * 12 = 12000 bytes of rows against 16 present, and
// CoreHeaderRowsCut claims 8 * 12 = 96. RleTableCut keeps only 60 of its 1024 table bytes.
// Literals with embedded zeros are given their length, since the string would otherwise end at the
// first zero.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadBlocks,
    testing::Values(
        BadBlock{"ShorterThanItsSizeField", std::string("\x28\x00", 2), E_INVALIDARG, E_INVALIDARG},
        BadBlock{"ShorterThanItsHeader", Truncated(HeaderBytes(4, 1, 24, BI_RGB), 30), E_INVALIDARG,
                 E_INVALIDARG},
        BadBlock{"UnknownHeaderSize", std::string("\x6C\0\0\0", 4) + std::string(200, '\0'), E_NOTIMPL,
                 E_NOTIMPL},
        BadBlock{"BitCountNotHeld", HeaderBytes(4, 1, 2, BI_RGB) + k24Row, E_NOTIMPL, E_NOTIMPL},
        BadBlock{"CompressionNotHeld", HeaderBytes(4, 1, 24, 4) + k24Row, E_NOTIMPL, E_NOTIMPL},
        BadBlock{"RleOnTheWrongDepth", HeaderBytes(4, 1, 24, BI_RLE8) + k24Row, E_NOTIMPL, E_NOTIMPL},
        BadBlock{"TopDownRows", HeaderBytes(4, -1, 24, BI_RGB) + k24Row, E_NOTIMPL, E_NOTIMPL},
        BadBlock{"NegativeWidth", HeaderBytes(-4, 1, 24, BI_RGB) + k24Row, E_INVALIDARG, E_INVALIDARG},
        BadBlock{"HeightLiesAboutTheRows", HeaderBytes(4, 1000, 24, BI_RGB) + k24Row, E_INVALIDARG,
                 E_INVALIDARG},
        BadBlock{"TableLiesAboutItsEntries", HeaderBytes(4, 1, 8, BI_RGB, 0xFFFFFFFF) + k24Row, E_INVALIDARG,
                 E_INVALIDARG},
        BadBlock{"RowsOverflow32Bits", HeaderBytes(0x7FFFFFFF, 0x7FFFFFFF, 32, BI_RGB) + k24Row, E_INVALIDARG,
                 E_INVALIDARG},
        // No pixels, but 2^31 rows or columns to walk: counted as one pixel across.
        BadBlock{"ZeroWidthAndHugeHeight", HeaderBytes(0, 0x7FFFFFFF, 32, BI_RGB), E_UNEXPECTED,
                 E_UNEXPECTED},
        BadBlock{"HugeWidthAndZeroHeight", HeaderBytes(0x7FFFFFFF, 0, 8, BI_RGB) + std::string(1024, '\0'),
                 E_UNEXPECTED, E_UNEXPECTED},
        BadBlock{"RleRowsOver1GiB", Rle(0x7FFFFFFF, 0x7FFFFFFF, 8, {0, 1}), E_UNEXPECTED, E_NOTIMPL},
        BadBlock{"RleTableCut", Truncated(Rle(4, 1, 8, {0, 1}), 100), E_INVALIDARG, E_NOTIMPL},
        BadBlock{"CoreHeaderRowsCut", std::string("\x0C\0\0\0\x04\0\x08\0\x01\0\x18\0", 12) + k24Row,
                 E_INVALIDARG, E_NOTIMPL}),
    [](const testing::TestParamInfo<BadBlock>& info) { return std::string(info.param.name); });

}  // namespace
