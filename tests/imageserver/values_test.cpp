// IImageValues: where values sit in a row at each bit count, the value/colour conversions of each
// depth, and requests outside the image.
#include <gtest/gtest.h>

#include "tests/imageserver/orv_test_object.h"

using orvtest::NewImage;
using orvtest::Query;
using orvtest::Ref;

namespace {

struct Made {
    Ref<IImage> image;
    Ref<IImageValues> values;
};

// Creates the image before asking for IImageValues. A failed Create is recorded without stopping
// the test, so the calls that follow still run.
Made Make(int depth, SIZE size, WORD cPE = 0, const COLORREF* entries = nullptr) {
    Made m{NewImage(), {}};
    EXPECT_EQ(m.image->Create(depth, size, cPE, entries), S_OK);
    m.values = Query<IImageValues>(m.image.get(), IID_IImageValues);
    return m;
}

BYTE* TopLine(IImage* image) {
    BYTE* bits = nullptr;
    PIMGINFO info = nullptr;
    image->GetBits(&bits);
    image->GetInfo(&info);
    const int stride = ((info->bmiHeader.biWidth * info->bmiHeader.biBitCount + 31) / 32) * 4;
    return bits + stride * (info->bmiHeader.biHeight - 1);
}

struct Storage {
    int depth;
    int x;
    int value;
    std::vector<BYTE> topLineBytes;  // the first bytes of line 0 after storing value at x
};

class ValueStorage : public testing::TestWithParam<Storage> {};

TEST_P(ValueStorage, StoresIntoTheTopLineAndReadsBack) {
    const Storage& c = GetParam();
    auto m = Make(c.depth, {8, 2});
    // Clears the bytes that are compared later, so the result does not depend on what a new image
    // contains.
    std::memset(TopLine(m.image.get()), 0, c.topLineBytes.size());
    ASSERT_EQ(m.values->SetValue(c.x, 0, c.value), S_OK);
    const BYTE* line = TopLine(m.image.get());
    EXPECT_EQ(std::vector<BYTE>(line, line + c.topLineBytes.size()), c.topLineBytes);
    int back = -1;
    ASSERT_EQ(m.values->GetValue(&back, c.x, 0), S_OK);
    // At 1 bit a nonzero value just sets the pixel: 5 is stored as 0x80 and reads back as 1.
    EXPECT_EQ(back, c.depth == 1 ? 1 : c.value);
}

// The leftmost pixel takes the highest bits of a byte: at 1 bit, x = 6 is 0x02, and at 4 bits, x =
// 3 is the low half of the second byte. Wider values are stored low byte first, so 0xBEEF at x = 3
// fills bytes 6 and 7 with EF BE.
INSTANTIATE_TEST_SUITE_P(BitCounts, ValueStorage,
                         testing::Values(Storage{1, 0, 5, {0x80}}, Storage{1, 6, 1, {0x02}},
                                         Storage{4, 0, 0xA, {0xA0}}, Storage{4, 3, 0x5, {0x00, 0x05}},
                                         Storage{8, 2, 0xC3, {0, 0, 0xC3}},
                                         Storage{16, 3, 0xBEEF, {0, 0, 0, 0, 0, 0, 0xEF, 0xBE}},
                                         Storage{24, 1, 0x123456, {0, 0, 0, 0x56, 0x34, 0x12}},
                                         Storage{32, 1, 0x01020304, {0, 0, 0, 0, 4, 3, 2, 1}}));

// The colour read back differs from the one put in wherever the depth or the palette cannot hold
// it exactly.
struct Conversion {
    int depth;
    COLORREF color;
    int value;
    COLORREF back;
};

class ValueColors : public testing::TestWithParam<Conversion> {};

TEST_P(ValueColors, ColorToValueAndBack) {
    const Conversion& c = GetParam();
    const COLORREF four[4] = {RGB(0, 0, 0), RGB(200, 10, 10), RGB(10, 200, 10), RGB(250, 250, 250)};
    // Only depths 4 and 8 get the four entries; the others pass a count of 0 beside the same
    // pointer.
    auto m = Make(c.depth, {4, 4}, c.depth == 4 || c.depth == 8 ? 4 : 0, four);
    int value = -1;
    ASSERT_EQ(m.values->ValueOnColor(&value, c.color), S_OK);
    EXPECT_EQ(value, c.value);
    COLORREF back = 1;
    ASSERT_EQ(m.values->ColorOnValue(&back, value), S_OK);
    EXPECT_EQ(back, c.back);
    // Storing a colour in a pixel and reading it has to agree with the two conversions above.
    ASSERT_EQ(m.values->SetColor(1, 2, c.color), S_OK);
    ASSERT_EQ(m.values->GetColor(&back, 1, 2), S_OK);
    EXPECT_EQ(back, c.back);
}

// The 1-bit cases lie on either side of the cut, with component sums of 383 and 382. The palette
// cases pick the nearest entry. At 15 bits a component loses its low three bits, so 8, 16, 24
// become 1, 2, 3 and 255 returns as 248; at 16 bits green loses two, so 4 becomes 1 and 255
// returns as 252. At 24 and 32 bits the value has red in its highest colour byte, the reverse of a
// COLORREF.
INSTANTIATE_TEST_SUITE_P(
    Depths, ValueColors,
    testing::Values(Conversion{1, RGB(128, 128, 127), 1, RGB(255, 255, 255)},
                    Conversion{1, RGB(127, 127, 128), 0, RGB(0, 0, 0)},
                    Conversion{4, RGB(190, 30, 0), 1, RGB(200, 10, 10)},
                    Conversion{8, RGB(240, 255, 255), 3, RGB(250, 250, 250)},
                    Conversion{15, RGB(255, 255, 255), 0x7FFF, RGB(248, 248, 248)},
                    Conversion{15, RGB(8, 16, 24), (1 << 10) | (2 << 5) | 3, RGB(8, 16, 24)},
                    Conversion{16, RGB(255, 255, 255), 0xFFFF, RGB(248, 252, 248)},
                    Conversion{16, RGB(8, 4, 24), (1 << 11) | (1 << 5) | 3, RGB(8, 4, 24)},
                    Conversion{24, RGB(0x12, 0x34, 0x56), 0x123456, RGB(0x12, 0x34, 0x56)},
                    Conversion{32, RGB(0x12, 0x34, 0x56), 0x123456, RGB(0x12, 0x34, 0x56)}));

TEST(Values, OneBitIgnoresItsPaletteColors) {
    // Neither entry is black or white, so a lookup through the palette would show in the results.
    const COLORREF two[2] = {RGB(10, 200, 30), RGB(90, 5, 60)};
    auto m = Make(1, {8, 1}, 2, two);
    m.values->SetValue(0, 0, 1);
    m.values->SetValue(1, 0, 0);
    COLORREF c = 0;
    m.values->GetColor(&c, 0, 0);
    EXPECT_EQ(c, RGB(255, 255, 255));
    m.values->GetColor(&c, 1, 0);
    EXPECT_EQ(c, RGB(0, 0, 0));
}

TEST(Values, RowsAndColumnsUseTopDownLines) {
    auto m = Make(8, {3, 4});
    for (int y = 0; y < 4; ++y) {
        const int row[3] = {y * 10, y * 10 + 1, y * 10 + 2};
        ASSERT_EQ(m.values->SetValueRowAll(y, row), S_OK);
    }
    int column[4] = {};
    ASSERT_EQ(m.values->GetValueColumn(1, column, 1, 4), S_OK);
    EXPECT_EQ(std::vector<int>(column, column + 3), (std::vector<int>{11, 21, 31}));
    BYTE* bits = nullptr;
    m.image->GetBits(&bits);
    EXPECT_EQ(bits[0], 30);  // the first stored row is the bottom line
}

TEST(Values, IndexPastTheColorTable) {
    const COLORREF three[3] = {RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)};
    auto m = Make(8, {2, 1}, 3, three);
    COLORREF c = 7;
    // With three entries, 3 is the first index past the table. The failing call still overwrites
    // the 7 with 0.
    EXPECT_EQ(m.values->ColorOnValue(&c, 3), IMG_E_INDEX);
    EXPECT_EQ(c, 0u);
    const int values[2] = {2, 200};
    COLORREF colors[2] = {};
    // The bad index 200 fails the call as a whole, yet the valid index before it has been
    // converted.
    EXPECT_EQ(m.values->ValuesToColors(colors, values, 2), IMG_E_INDEX);
    EXPECT_EQ(colors[0], RGB(3, 3, 3));
    EXPECT_EQ(m.values->ColorOnValue(&c, -1), IMG_E_INDEX);
}

TEST(Values, FourBitPixelsOnlyIndexTheirFirstSixteenEntries) {
    COLORREF entries[20];
    // Entries 16 to 19 match the red asked for below exactly, but a 4-bit pixel cannot hold their
    // index. Of the greys, entry 15 is nearest by squared distance: 58050 against 65025 for entry
    // 0.
    for (int k = 0; k < 20; ++k) entries[k] = k < 16 ? RGB(k, k, k) : RGB(255, 0, 0);
    auto m = Make(4, {2, 1}, 20, entries);
    int value = -1;
    ASSERT_EQ(m.values->ValueOnColor(&value, RGB(255, 0, 0)), S_OK);
    EXPECT_EQ(value, 15);
}

TEST(Values, OutsideTheImageNothingIsTouched) {
    auto m = Make(24, {4, 3});
    int buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), -7);
    struct Span {
        int y, xStart, xEnd;
    };
    // In an image 4 wide and 3 high these are lines above and below, a start before 0, an end past
    // the width and an end before the start. The largest int would overflow if it were multiplied
    // or added to before being checked, and the last span is refused although it is empty.
    for (const Span& s : {Span{-1, 0, 4}, Span{3, 0, 4}, Span{0, -1, 2}, Span{0, 2, 5}, Span{0, 3, 2},
                          Span{0x7FFFFFFF, 0, 1}, Span{0, 0x7FFFFFFF, 0x7FFFFFFF}}) {
        EXPECT_EQ(m.values->GetValueRow(s.y, buffer, s.xStart, s.xEnd), IMG_E_RANGE);
        EXPECT_EQ(m.values->SetValueRow(s.y, buffer, s.xStart, s.xEnd), IMG_E_RANGE);
        EXPECT_EQ(m.values->GetColorRow(s.y, reinterpret_cast<COLORREF*>(buffer), s.xStart, s.xEnd),
                  IMG_E_RANGE);
        EXPECT_EQ(m.values->SetColorRow(s.y, reinterpret_cast<const COLORREF*>(buffer), s.xStart, s.xEnd),
                  IMG_E_RANGE);
    }
    // The -7 is still there, so the refused reads wrote nothing to the start of the buffer.
    EXPECT_EQ(buffer[0], -7);
    EXPECT_EQ(m.values->GetValue(buffer, 4, 0), IMG_E_RANGE);
    EXPECT_EQ(m.values->SetColor(0, -1, 0), IMG_E_RANGE);
    COLORREF c = 0;
    EXPECT_EQ(m.values->GetColor(&c, -1, 0), IMG_E_RANGE);
    // Column 4 equals the width; the next call takes a valid column but ends one line past the
    // height of 3.
    EXPECT_EQ(m.values->GetValueColumn(4, buffer, 0, 3), IMG_E_RANGE);
    EXPECT_EQ(m.values->GetValueColumn(0, buffer, 0, 4), IMG_E_RANGE);
    EXPECT_EQ(m.values->GetValueColumnAll(-1, buffer), IMG_E_RANGE);
    EXPECT_EQ(buffer[0], -7);
}

TEST(Values, NullBuffersAndEmptyObject) {
    auto m = Make(24, {2, 2});
    EXPECT_EQ(m.values->GetValue(nullptr, 0, 0), E_INVALIDARG);
    EXPECT_EQ(m.values->GetColor(nullptr, 0, 0), E_INVALIDARG);
    EXPECT_EQ(m.values->GetValueRowAll(0, nullptr), E_INVALIDARG);
    EXPECT_EQ(m.values->GetValueColumnAll(0, nullptr), E_INVALIDARG);
    // Null pointers are refused even with a count of 0, which stands for the image width and not
    // for nothing to do.
    EXPECT_EQ(m.values->ColorsToValues(nullptr, nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(m.values->ValueOnColor(nullptr, 0), E_INVALIDARG);
    EXPECT_EQ(m.values->ColorOnValue(nullptr, 0), E_INVALIDARG);

    // Empties the object while the interface stays held. Calls with good arguments now report the
    // empty state, and TraceContour has a code of its own for it.
    m.image->Destroy();
    int v = 0;
    COLORREF c = 0;
    EXPECT_EQ(m.values->GetValue(&v, 0, 0), IMG_E_EMPTY);
    EXPECT_EQ(m.values->SetValue(0, 0, 1), IMG_E_EMPTY);
    EXPECT_EQ(m.values->GetColor(&c, 0, 0), IMG_E_EMPTY);
    EXPECT_EQ(m.values->ValueOnColor(&v, 0), IMG_E_EMPTY);
    EXPECT_EQ(m.values->SetColorRowAll(0, &c), IMG_E_EMPTY);
    int count = 0;
    POINT* points = nullptr;
    EXPECT_EQ(m.values->TraceContour(0, &count, &points), IMG_E_NOIMAGE);
}

TEST(Values, CountZeroMeansTheWidth) {
    auto m = Make(24, {3, 1});
    const COLORREF colors[3] = {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)};
    // One slot more than the image is wide: the last must keep its -1, which shows that the
    // conversion stopped after three.
    int values[4] = {-1, -1, -1, -1};
    ASSERT_EQ(m.values->ColorsToValues(values, colors, 0), S_OK);
    EXPECT_EQ(values[2], 0x070809);
    EXPECT_EQ(values[3], -1);
}

}  // namespace
