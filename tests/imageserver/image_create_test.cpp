// Create at every depth: the block layout, the row offsets and what the accessors report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/com.h"
#include "tests/imageserver/orv_test_object.h"

using orvtest::NewImage;
using orvtest::Query;

namespace {

// One Create call and the block it must produce. The expected sizes are written as sums of the
// block's parts, so a failing case shows which part moved.
struct Layout {
    int depth;
    SIZE size;
    WORD cPE;
    DWORD blockBytes;  // 40 + masks + table + rows
    int rowsOffset;
    WORD bitCount;
    DWORD compression;
    // E_UNEXPECTED here does not mean that nothing was made: those cases must still leave a
    // created image with the layout given.
    HRESULT result;
};

// The channels differ within each entry, so swapped red and blue would show up in the comparison.
const COLORREF kThree[3] = {RGB(255, 0, 0), RGB(0, 128, 0), RGB(1, 2, 3)};

class CreateLayout : public testing::TestWithParam<Layout> {};

TEST_P(CreateLayout, BlockHeaderAndRows) {
    const Layout& c = GetParam();
    auto image = NewImage();
    // 300 zeroed entries cover the largest count in the table, so Create can read as many as it is
    // told to.
    static COLORREF many[300] = {};
    const COLORREF* entries = c.cPE == 3 ? kThree : many;
    ASSERT_EQ(image->Create(c.depth, c.size, c.cPE, c.cPE ? entries : nullptr), c.result);
    // Checked after E_UNEXPECTED as well: too many entries for 8 bits, or entries at 24 bits,
    // still give an image.
    ASSERT_TRUE(image->IsCreated());

    PIMGINFO info = nullptr;
    ASSERT_EQ(image->GetPackedDib(&info), S_OK);
    BYTE* bits = nullptr;
    ASSERT_EQ(image->GetBits(&bits), S_OK);
    EXPECT_EQ(bits - reinterpret_cast<BYTE*>(info), c.rowsOffset);
    // The block size is only a lower bound, while the offset of the rows above is exact.
    EXPECT_GE(DibBlockBytes(info), c.blockBytes);
    const BITMAPINFOHEADER& h = info->bmiHeader;
    EXPECT_EQ(h.biSize, 40u);
    EXPECT_EQ(h.biWidth, c.size.cx);
    EXPECT_EQ(h.biHeight, c.size.cy);
    EXPECT_EQ(h.biPlanes, 1);
    EXPECT_EQ(h.biBitCount, c.bitCount);
    EXPECT_EQ(h.biCompression, c.compression);
    EXPECT_EQ(h.biClrUsed, c.cPE);
    int depth = 0;
    EXPECT_EQ(image->GetDepthColor(&depth), S_OK);
    // Depth 15 is stored with a bit count of 16, so the reported depth cannot be judged by
    // biBitCount alone.
    EXPECT_EQ(depth, c.depth);
    EXPECT_EQ(image->IsPaletted(), c.depth <= 8 ? S_OK : S_FALSE);
    if (c.compression == BI_BITFIELDS) {
        // The three masks directly follow the 40-byte header, which is why the rows start at 52 in
        // this case.
        const auto* masks = reinterpret_cast<const DWORD*>(reinterpret_cast<BYTE*>(info) + 40);
        EXPECT_EQ(masks[0], 0xF800u);
        EXPECT_EQ(masks[1], 0x07E0u);
        EXPECT_EQ(masks[2], 0x001Fu);
    }
}

// Rows are padded to 4 bytes: 5 pixels at 24 bits take 15 bytes, padded to 16, so 3 rows need 48
// and the block 88. With no entries given, 8 bits still gets a full table of 256 entries, 40 +
// 1024 = 1064; with 3 entries the rows start at 40 + 12 = 52.
INSTANTIATE_TEST_SUITE_P(Depths, CreateLayout,
                         testing::Values(Layout{24, {5, 3}, 0, 88, 40, 24, BI_RGB, S_OK},
                                         Layout{15, {3, 2}, 0, 40 + 16, 40, 16, BI_RGB, S_OK},
                                         Layout{16, {3, 2}, 0, 52 + 16, 52, 16, BI_BITFIELDS, S_OK},
                                         Layout{32, {2, 2}, 0, 40 + 16, 40, 32, BI_RGB, S_OK},
                                         Layout{8, {5, 3}, 3, 52 + 24, 52, 8, BI_RGB, S_OK},
                                         Layout{8, {5, 3}, 0, 1064 + 24, 1064, 8, BI_RGB, S_OK},
                                         Layout{4, {5, 3}, 0, 40 + 64 + 12, 104, 4, BI_RGB, S_OK},
                                         Layout{1, {9, 2}, 0, 40 + 8 + 8, 48, 1, BI_RGB, S_OK},
                                         Layout{24, {5, 3}, 3, 40 + 12 + 48, 40, 24, BI_RGB, E_UNEXPECTED},
                                         Layout{
                                             8, {2, 2}, 300, 40 + 1200 + 8, 1240, 8, BI_RGB, E_UNEXPECTED}));

TEST(Create, PaletteEntriesComeBackAsGiven) {
    auto image = NewImage();
    ASSERT_EQ(image->Create(8, {4, 4}, 3, kThree), S_OK);
    WORD count = 0;
    COLORREF* entries = nullptr;
    ASSERT_EQ(image->GetPalette(&count, &entries), S_OK);
    ASSERT_EQ(count, 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(entries[k], kThree[k]);
    // The entries come back in memory the caller must free.
    CoTaskMemFree(entries);

    ASSERT_EQ(image->Create(8, {4, 4}, 0, nullptr), S_OK);  // black table, no palette object
    // Both variables still hold the earlier results, entries even a freed address, so the checks
    // below prove that GetPalette overwrites them.
    EXPECT_EQ(image->GetPalette(&count, &entries), S_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(entries, nullptr);
}

TEST(Create, RefusedSizesLeaveTheObjectEmpty) {
    // A zero side counts as one: no pixels, but 2^31 rows or columns for every operation to walk.
    const SIZE refused[] = {{-1, 3},         {3, -1},         {46341, 46341}, {0x7FFFFFFF, 0x7FFFFFFF},
                            {0x7FFFFFFF, 1}, {0, 0x7FFFFFFF}, {0x7FFFFFFF, 0}};
    // 46341 squared is 2,147,488,281, just above the largest signed 32-bit value, 2,147,483,647.
    for (const SIZE& size : refused) {
        auto image = NewImage();
        // Starts from a valid image, so the test shows that a refused Create also drops what the
        // object held before.
        ASSERT_EQ(image->Create(24, {2, 2}, 0, nullptr), S_OK);
        EXPECT_EQ(image->Create(32, size, 0, nullptr), E_UNEXPECTED) << size.cx << " x " << size.cy;
        EXPECT_FALSE(image->IsCreated());
    }
    auto image = NewImage();
    EXPECT_EQ(image->Create(7, {2, 2}, 0, nullptr), E_INVALIDARG);
    EXPECT_EQ(image->Create(8, {2, 2}, 2, nullptr), E_INVALIDARG);
    EXPECT_FALSE(image->IsCreated());
    // Two zero sides are accepted, unlike a zero side paired with a huge one.
    EXPECT_EQ(image->Create(24, {0, 0}, 0, nullptr), S_OK);
}

// The bytes after the last pixel of each row, for every row of the image's block.
std::vector<BYTE> RowPadding(IImage* image) {
    // The checks below do not stop the function, so the image must already be created; otherwise
    // info would be null when its header is read.
    PIMGINFO info = nullptr;
    BYTE* bits = nullptr;
    EXPECT_EQ(image->GetPackedDib(&info), S_OK);
    EXPECT_EQ(image->GetBits(&bits), S_OK);
    const BITMAPINFOHEADER& h = info->bmiHeader;
    const std::size_t stride = DibStride(h.biWidth, h.biBitCount);
    // Rounds the row's bits up to whole bytes. At 1 bit, 9 pixels use 2 bytes of a 4-byte stride,
    // leaving 2 bytes of padding; spare bits inside the last used byte are not looked at.
    const std::size_t used = (static_cast<std::size_t>(h.biWidth) * h.biBitCount + 7) / 8;
    std::vector<BYTE> padding;
    for (LONG y = 0; y < h.biHeight; ++y)
        padding.insert(padding.end(), bits + y * stride + used, bits + (y + 1) * stride);
    return padding;
}

TEST(Create, RowPaddingIsZeroEvenInReusedMemory) {
    struct Shape {
        int depth;
        SIZE size;
    };
    // Each width leaves some padding, from 1 byte per row (one pixel at 24 bits) to 3 (23 pixels
    // at 24 bits, 5 at 8 bits). A width that fills its stride would fail the check that padding is
    // not empty.
    for (const Shape& c : {Shape{24, {23, 40}}, Shape{24, {1, 7}}, Shape{8, {5, 9}}, Shape{4, {3, 4}},
                           Shape{1, {9, 3}}, Shape{15, {3, 5}}}) {
        auto image = NewImage();
        // A freed block of the same size, full of other bytes, is what the allocator hands out next.
        ASSERT_EQ(image->Create(c.depth, c.size, 0, nullptr), S_OK);
        PIMGINFO info = nullptr;
        image->GetPackedDib(&info);
        // This overwrites the header too, so nothing may be read from info afterwards. The size is
        // worked out before the fill begins.
        std::memset(info, 0xA5, DibBlockBytes(info));
        image->Destroy();
        ASSERT_EQ(image->Create(c.depth, c.size, 0, nullptr), S_OK);
        const std::vector<BYTE> padding = RowPadding(image.get());
        EXPECT_FALSE(padding.empty());
        EXPECT_EQ(std::count(padding.begin(), padding.end(), 0), static_cast<std::ptrdiff_t>(padding.size()))
            << c.depth << " bits, " << c.size.cx << " x " << c.size.cy;
    }
}

TEST(Create, RowPaddingStaysZeroThroughDrawingAndProcessing) {
    auto image = NewImage();
    ASSERT_EQ(image->Create(24, {23, 40}, 0, nullptr), S_OK);
    // These interfaces belong to the one image object, so all the steps below work on the same
    // pixel block.
    auto draw = Query<IImageDraw>(image.get(), IID_IImageDraw);
    auto filter = Query<IImageFilter>(image.get(), IID_IImageFilter);
    auto colors = Query<IImageColors>(image.get(), IID_IImageColors);
    auto values = Query<IImageValues>(image.get(), IID_IImageValues);
    EXPECT_EQ(draw->Fill(RGB(200, 100, 50)), S_OK);
    // Both lines start and end outside the image, so the strokes run over the row ends, where a
    // clipping slip would land in the padding.
    EXPECT_EQ(draw->DrawLine(-5, 3, 30, 38, 9, RGB(1, 2, 3)), S_OK);
    EXPECT_EQ(draw->DrawLineAA(-3.5, 39.0, 28.25, 0.5, 6.0, RGB(250, 250, 250)), S_OK);
    EXPECT_EQ(draw->FlipHorizontal(), S_OK);
    EXPECT_EQ(draw->FlipVertical(), S_OK);
    EXPECT_EQ(filter->BlurGauss5(), S_OK);
    EXPECT_EQ(filter->Median5(), S_OK);
    EXPECT_EQ(filter->Sharpen8(), S_OK);
    EXPECT_EQ(colors->ShiftHue(0.25), S_OK);
    EXPECT_EQ(colors->Equalize(), S_OK);
    // One colour for each of the 23 columns; row 39 is the last of 40.
    const std::vector<COLORREF> row(23, RGB(9, 8, 7));
    EXPECT_EQ(values->SetColorRowAll(39, row.data()), S_OK);
    const std::vector<BYTE> padding = RowPadding(image.get());
    EXPECT_EQ(std::count(padding.begin(), padding.end(), 0), static_cast<std::ptrdiff_t>(padding.size()));
}

TEST(Accessors, EmptyObjectAndNullPointers) {
    auto image = NewImage();
    SIZE size{7, 7};
    EXPECT_EQ(image->GetSize(&size), IMG_E_EMPTY);
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(size, (SIZE{7, 7}));
    int depth = 5;
    EXPECT_EQ(image->GetDepthColor(&depth), IMG_E_EMPTY);
    EXPECT_EQ(depth, 0);
    // A non-null start value shows that the failing call clears the pointer, whereas GetSize above
    // leaves its output alone.
    PIMGINFO info = reinterpret_cast<PIMGINFO>(1);
    EXPECT_EQ(image->GetPackedDib(&info), IMG_E_EMPTY);
    EXPECT_EQ(info, nullptr);
    BYTE* bits = nullptr;
    EXPECT_EQ(image->GetBits(&bits), IMG_E_EMPTY);
    EXPECT_EQ(image->GetInfo(&info), IMG_E_EMPTY);
    EXPECT_EQ(image->IsPaletted(), IMG_E_EMPTY);
    EXPECT_EQ(image->IsCreated(), FALSE);
    PIMGINFO detached = nullptr;
    EXPECT_EQ(image->DetachDib(&detached), IMG_E_EMPTY);

    // The object is still empty here, so these calls also fix the order of the checks: a null
    // pointer is reported before emptiness.
    EXPECT_EQ(image->GetSize(nullptr), E_INVALIDARG);
    EXPECT_EQ(image->GetDepthColor(nullptr), E_INVALIDARG);
    EXPECT_EQ(image->GetPackedDib(nullptr), E_INVALIDARG);
    EXPECT_EQ(image->GetPalette(nullptr, nullptr), E_INVALIDARG);
    EXPECT_EQ(image->DetachDib(nullptr), E_INVALIDARG);

    ASSERT_EQ(image->Create(24, {5, 3}, 0, nullptr), S_OK);
    EXPECT_EQ(image->GetSize(&size), S_OK);
    EXPECT_EQ(size, (SIZE{5, 3}));
    EXPECT_EQ(image->Destroy(), S_OK);
    // Destroying an already empty object is harmless and is told apart by S_FALSE.
    EXPECT_EQ(image->Destroy(), S_FALSE);
}

}  // namespace
