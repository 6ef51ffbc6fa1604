// The per-pixel operations that read and write a pixel inside the image at once (GetColor, SetColor,
// SetValue, GetValue) against the same operations the long way (GetValueRow and ColorOnValue,
// ValueOnColor and SetValueRow), at every depth, inside and outside the image; and row stores and
// fills of one value, of every length and start, against single-pixel stores.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "imageserver/shared/pixel_storage.h"
#include "tests/imageserver/orv_test_object.h"

using orvtest::NewImage;
using orvtest::Query;
using orvtest::Ref;

namespace {

// Two interfaces of one object, each with a counted reference of its own.
struct SObject {
    Ref<IImage> image;
    Ref<IImageValues> values;
};

SObject Make(int depth, int width, int height, const std::vector<COLORREF>& palette) {
    SObject o{NewImage(), {}};
    EXPECT_EQ(o.image->Create(depth, SIZE{width, height}, static_cast<WORD>(palette.size()),
                              palette.empty() ? nullptr : palette.data()),
              S_OK);
    o.values = Query<IImageValues>(o.image.get(), IID_IImageValues);
    const CDibState& state = OrvDib::FromImage(o.image.get())->State();
    // Clears the padding at the row ends as well, because StoredBytes copies it. Two objects made
    // with the same arguments then start out equal byte for byte.
    std::memset(state.Rows(), 0, static_cast<std::size_t>(state.Stride()) * state.Height());
    return o;
}

// Copies whole strides, so a store that strays past the width into the padding is noticed. A row
// of 19 pixels at 24 bits has 57 bytes of pixels in a stride of 60.
std::vector<BYTE> StoredBytes(IImage* image) {
    const CDibState& state = OrvDib::FromImage(image)->State();
    const BYTE* rows = state.Rows();
    return std::vector<BYTE>(rows, rows + static_cast<std::size_t>(state.Stride()) * state.Height());
}

// Object a takes the per-pixel calls and b the row calls, both fed the same random steps, so
// results and stored bytes must agree throughout. The palette has 12 entries, which leaves values
// at 4 and 8 bits that lie past the table.
TEST(PixelShortcuts, MatchTheLongWayAtEveryDepth) {
    std::vector<COLORREF> palette;
    for (int k = 0; k < 12; ++k) palette.push_back(RGB(20 * k, 255 - 20 * k, (k * 71) % 256));
    const struct {
        int depth;
        std::vector<COLORREF> palette;
    } depths[] = {{1, {}}, {4, palette}, {8, palette}, {15, {}}, {16, {}}, {24, {}}, {32, {}}};
    constexpr int kW = 19, kH = 7;
    std::mt19937 random(3);
    // Coordinates run two pixels beyond each side: x from -2 to 20 for columns 0 to 18, y from -2
    // to 8 for rows 0 to 6.
    std::uniform_int_distribution<int> x(-2, kW + 1), y(-2, kH + 1), byte(0, 255), any(INT32_MIN, INT32_MAX);
    for (const auto& d : depths) {
        SObject a = Make(d.depth, kW, kH, d.palette), b = Make(d.depth, kW, kH, d.palette);
        for (int k = 0; k < 3000; ++k) {
            const int px = x(random), py = y(random);
            const COLORREF clr = RGB(byte(random), byte(random), byte(random));
            // Full-range values, negative ones included, check that both ways treat bits beyond
            // the pixel's depth alike.
            const int value = k % 3 == 0 ? any(random) : byte(random);
            switch (k % 4) {
                case 0: {
                    int fromRow = -1;
                    const HRESULT rowHr = b.values->GetValueRow(py, &fromRow, px, px + 1);
                    COLORREF expected = 0xABCDEF, got = 0xABCDEF;
                    // GetColor must report the row read's failure if there is one, otherwise the
                    // result of ColorOnValue.
                    const HRESULT expectedHr =
                        FAILED(rowHr) ? rowHr : b.values->ColorOnValue(&expected, fromRow);
                    if (FAILED(expectedHr))
                        expected = 0xABCDEF;  // a failed GetColor leaves its output alone
                    ASSERT_EQ(a.values->GetColor(&got, px, py), expectedHr)
                        << d.depth << " at " << px << ", " << py;
                    ASSERT_EQ(got, expected) << d.depth << " at " << px << ", " << py;
                    // Starts at -1 like fromRow, so the comparison also holds GetValue to what the
                    // row read does with its output on failure.
                    int single = -1;
                    ASSERT_EQ(a.values->GetValue(&single, px, py), rowHr);
                    ASSERT_EQ(single, fromRow);
                    break;
                }
                case 1: {
                    int v = 0;
                    ASSERT_EQ(b.values->ValueOnColor(&v, clr), S_OK);
                    // Outside the image the two calls must return the same code, and the byte
                    // comparison below shows that they also stored the same.
                    ASSERT_EQ(a.values->SetColor(px, py, clr), b.values->SetValueRow(py, &v, px, px + 1));
                    break;
                }
                default:
                    ASSERT_EQ(a.values->SetValue(px, py, value),
                              b.values->SetValueRow(py, &value, px, px + 1));
                    break;
            }
            // Compared after every step, reads included, so a failure names the first step at
            // which the objects part.
            ASSERT_EQ(StoredBytes(a.image.get()), StoredBytes(b.image.get())) << d.depth << ", step " << k;
        }
        EXPECT_EQ(a.values->GetColor(nullptr, 0, 0), E_INVALIDARG);
    }
}

TEST(PixelShortcuts, RowStoresWriteExactlyTheirRun) {
    constexpr int kW = 70;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> any(INT32_MIN, INT32_MAX);
    for (int bitCount : {1, 4, 8, 16, 24, 32}) {
        SObject o = Make(bitCount, kW, 1, {});
        BYTE* row = OrvDib::FromImage(o.image.get())->State().Rows();
        const std::size_t stride = OrvDib::FromImage(o.image.get())->State().Stride();
        // Steps of 7 bring the start to every bit position of a byte: 0, 7, 14, 21 and so on leave
        // 0, 7, 6, 5 modulo 8. That matters at 1 bit, where a run can begin and end inside a byte.
        for (int xStart = 0; xStart < kW; xStart += 7) {
            for (int count = 0; xStart + count <= kW; ++count) {
                // One element more than needed, so data() points at a real element even when count
                // is 0 and the store must change nothing.
                std::vector<int> values(static_cast<std::size_t>(count) + 1);
                for (int& v : values) v = any(random);
                // The pattern is laid down again for each run and differs from byte to byte (5,
                // 42, 79, ...), so a changed neighbour stands out.
                for (std::size_t k = 0; k < stride; ++k) row[k] = static_cast<BYTE>(k * 37 + 5);
                std::vector<BYTE> expected(row, row + stride);
                for (int k = 0; k < count; ++k) StoreValue(expected.data(), bitCount, xStart + k, values[k]);
                ASSERT_EQ(o.values->SetValueRow(0, values.data(), xStart, xStart + count), S_OK);
                ASSERT_EQ(std::vector<BYTE>(row, row + stride), expected)
                    << bitCount << " bits from " << xStart << ", " << count << " values";
            }
        }
    }
}

// Fills of one value from every start to every end within a few whole periods of the 3-byte pattern,
// with values whose bits reach past the pixel: the pixels StoreValueOf stores, and no byte beside them.
template <int kBitCount>
void ExpectValueFillsWriteExactlyTheirRun(std::mt19937& random) {
    constexpr int kPixels = 60;
    // The pixel bytes rounded up, plus 8 spare bytes that catch a fill running past its end: 8 + 8
    // = 16 at 1 bit, 180 + 8 = 188 at 24 bits.
    constexpr std::size_t kRowBytes = (kPixels * kBitCount + 7) / 8 + 8;
    std::uniform_int_distribution<int> any(INT32_MIN, INT32_MAX);
    for (int xFrom = 0; xFrom < 17; ++xFrom) {
        // xTo is inclusive, so the shortest fill is one pixel.
        for (int xTo = xFrom; xTo < kPixels; ++xTo) {
            const int value = any(random);
            BYTE row[kRowBytes], expected[kRowBytes];
            for (std::size_t k = 0; k < kRowBytes; ++k) row[k] = expected[k] = static_cast<BYTE>(k * 37 + 5);
            for (int x = xFrom; x <= xTo; ++x) StoreValueOf<kBitCount>(expected, x, value);
            TValueFill<kBitCount>(value).Fill(row, xFrom, xTo);
            ASSERT_EQ(std::vector<BYTE>(row, row + kRowBytes),
                      std::vector<BYTE>(expected, expected + kRowBytes))
                << kBitCount << " bits, " << xFrom << " .. " << xTo << ", value " << value;
        }
    }
}

TEST(PixelShortcuts, ValueFillsWriteExactlyTheirRun) {
    std::mt19937 random(17);
    // The bit count is a template argument, hence one call per depth. A failed ASSERT leaves only
    // the helper, so the remaining depths still run, and the shared generator makes the values
    // depend on the order of these calls.
    ExpectValueFillsWriteExactlyTheirRun<1>(random);
    ExpectValueFillsWriteExactlyTheirRun<4>(random);
    ExpectValueFillsWriteExactlyTheirRun<8>(random);
    ExpectValueFillsWriteExactlyTheirRun<16>(random);
    ExpectValueFillsWriteExactlyTheirRun<24>(random);
    ExpectValueFillsWriteExactlyTheirRun<32>(random);
}

}  // namespace
