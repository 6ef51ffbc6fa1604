// IImageDraw on the image object: result codes, filling and mirroring at each depth, and lines drawn
// through the object's own pixel access.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/trace.h"
#include "tests/imageserver/draw/draw_object.h"

namespace {

// Used as a colour table, so value 1 stands for the middle grey and a nearest-colour search has a
// clear answer.
const std::vector<COLORREF> kGreys = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(255, 255, 255)};

std::vector<int> AllValues(const CDrawObject& o, int width, int height) {
    std::vector<int> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.push_back(o.Value(x, y));
    return out;
}

// Drawing reports nothing through the trace, not even the failures on an empty object.
TEST(ImageDraw, ResultCodesOnAnEmptyObjectAndNoTrace) {
    // No Create follows, so the object holds no bitmap. Fill answers with a different code from
    // the other drawing calls, and the reserved methods succeed even here.
    CDrawObject o;
    struct SCall {
        const char* name;
        std::function<HRESULT(IImageDraw*)> call;
        HRESULT expected;
    };
    const std::vector<SCall> calls = {
        {"Fill", [](IImageDraw* d) { return d->Fill(0); }, IMG_E_EMPTY},
        {"FillValue", [](IImageDraw* d) { return d->FillValue(0); }, IMG_E_NOIMAGE},
        {"FlipHorizontal", [](IImageDraw* d) { return d->FlipHorizontal(); }, IMG_E_NOIMAGE},
        {"FlipVertical", [](IImageDraw* d) { return d->FlipVertical(); }, IMG_E_NOIMAGE},
        {"DrawLine", [](IImageDraw* d) { return d->DrawLine(0, 0, 5, 5, 1, 0); }, IMG_E_NOIMAGE},
        {"DrawLineValue", [](IImageDraw* d) { return d->DrawLineValue(0, 0, 5, 5, 1, 0); }, IMG_E_NOIMAGE},
        {"DrawLineAA", [](IImageDraw* d) { return d->DrawLineAA(0, 0, 5, 5, 1, 0); }, IMG_E_NOIMAGE},
        {"DrawLineAAInt", [](IImageDraw* d) { return d->DrawLineAAInt(0, 0, 5, 5, 1, 0); }, IMG_E_NOIMAGE},
        {"Reserved1", [](IImageDraw* d) { return d->Reserved1(1, 2); }, S_OK},
        {"Reserved2", [](IImageDraw* d) { return d->Reserved2(1); }, S_OK},
        {"Reserved3", [](IImageDraw* d) { return d->Reserved3(1); }, S_OK},
    };
    // Tracing is switched on so that any report would end up in the captured output; with tracing
    // off, the check for silence would prove nothing.
    SetTraceMode(TRACE_DEBUGGER);
    for (const SCall& c : calls) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(c.call(o.draw), c.expected) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
    }
    // Switched off again, as the mode outlives this test.
    SetTraceMode(TRACE_NONE);
}

// At 1 bit the two colours differ by one step per channel, with channel sums of 383 and 382 on
// either side of half of 765. With a table the nearest grey wins: (120, 140, 130) gives entry 1.
// At 15 bits each channel loses its low three bits, so 255, 8, 16 become 31, 1, 2.
TEST(ImageDraw, FillStoresTheColourOfEachDepth) {
    struct SCase {
        int depth;
        std::vector<COLORREF> palette;
        COLORREF clr;
        int value;
    };
    const std::vector<SCase> cases = {
        {1, {}, RGB(128, 128, 127), 1},
        {1, {}, RGB(127, 127, 128), 0},
        {4, kGreys, RGB(120, 140, 130), 1},
        {8, kGreys, RGB(250, 240, 255), 2},
        {15, {}, RGB(255, 8, 16), (31 << 10) | (1 << 5) | 2},
        {16, {}, RGB(255, 255, 255), 0xFFFF},
        {24, {}, RGB(0x12, 0x34, 0x56), 0x123456},
        {32, {}, RGB(0x12, 0x34, 0x56), 0x123456},
    };
    for (const SCase& c : cases) {
        // Seven pixels do not fill the last byte of a row at 1 or 4 bits, so the fill also has to
        // get partly used bytes right.
        CDrawObject o(c.depth, 7, 3, c.palette);
        EXPECT_EQ(o.draw->Fill(c.clr), S_OK) << c.depth;
        EXPECT_EQ(AllValues(o, 7, 3), std::vector<int>(21, c.value)) << "depth " << c.depth;
    }
}

// Reads the stored bytes directly instead of going through GetValue. The value has red in its high
// byte, and a 24-bit pixel is stored as blue, green, red, so 0x00FF0000 becomes 00 00 FF.
TEST(ImageDraw, FillValueWritesEveryStoredPixel) {
    CDrawObject o(24, 5, 3);
    ASSERT_EQ(o.draw->FillValue(0x00FF0000), S_OK);
    BYTE* bits = nullptr;
    o.image->GetBits(&bits);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x) {
            // Five pixels take 15 bytes and rows are padded to a multiple of four, hence the step
            // of 16.
            const BYTE* p = bits + 16 * row + 3 * x;
            EXPECT_EQ(std::vector<int>({p[0], p[1], p[2]}), std::vector<int>({0x00, 0x00, 0xFF}))
                << x << ", " << row;
        }
}

TEST(ImageDraw, FlipsMirrorTheImage) {
    // A 4-bit image of 5 x 3 with value x + 5y at (x, y) (mod 16): values share bytes, rows are padded.
    const std::vector<COLORREF> palette(16, RGB(1, 2, 3));
    // The largest value is 4 + 5 * 2 = 14, so all 15 pixels differ and any misplaced one shows.
    // The table entries are all the same colour, which leaves only the values to tell pixels
    // apart.
    CDrawObject o(4, 5, 3, palette);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) o.values->SetValue(x, y, (x + 5 * y) % 16);
    ASSERT_EQ(o.draw->FlipHorizontal(), S_OK);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(o.Value(x, y), (4 - x + 5 * y) % 16) << x << ", " << y;
    // Applied to the image that is already mirrored, so the expected value below reverses both x
    // and y.
    ASSERT_EQ(o.draw->FlipVertical(), S_OK);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(o.Value(x, y), (4 - x + 5 * (2 - y)) % 16) << x << ", " << y;
}

TEST(ImageDraw, PlainLinesDrawTheNearestValue) {
    CDrawObject o(8, 12, 10, kGreys);
    o.draw->FillValue(0);
    // The nearest table entry to (140, 120, 128) is the middle grey, so the line is drawn with
    // value 1.
    ASSERT_EQ(o.draw->DrawLine(2, 3, 9, 6, 1, RGB(140, 120, 128)), S_OK);
    // The line rises 3 over 7 columns, and y is rounded at each column: x = 4 gives 3 + 6/7, so
    // row 4, and x = 5 gives 4 + 2/7, still row 4. The end point (9, 6) is not drawn.
    const std::vector<std::pair<int, int>> walk = {{2, 3}, {3, 3}, {4, 4}, {5, 4}, {6, 5}, {7, 5}, {8, 6}};
    int drawn = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) drawn += o.Value(x, y) == 1;
    // The exact count rules out extra pixels, which the check of the seven positions alone would
    // not notice.
    EXPECT_EQ(drawn, 7);
    for (auto [x, y] : walk) EXPECT_EQ(o.Value(x, y), 1) << x << ", " << y;
}

TEST(ImageDraw, RefusedWidthsDrawNothing) {
    // The drawing turtle passes floor(0.4 + 0.5) = 0 for a 0.4-wide plain line; the antialiased line
    // of the same width is drawn thin.
    const int plainWidth = static_cast<int>(std::floor(0.4 + 0.5));
    const double inf = std::numeric_limits<double>::infinity();
    // NaN makes every ordered comparison false, so a plain test for a negative width would let it
    // through. It therefore has its own cases, for the width and for a coordinate.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct SCase {
        const char* name;
        std::function<HRESULT(IImageDraw*)> call;
        HRESULT expected;
    };
    // A plain line of width 0 fails with E_FAIL, while a negative width is E_INVALIDARG.
    // Antialiased lines refuse negative, infinite and NaN widths alike.
    const std::vector<SCase> cases = {
        {"plain 0.4", [&](IImageDraw* d) { return d->DrawLine(1, 5, 15, 5, plainWidth, 0xFFFFFF); }, E_FAIL},
        {"value width 0", [](IImageDraw* d) { return d->DrawLineValue(1, 5, 15, 5, 0, 9); }, E_FAIL},
        {"value width -3", [](IImageDraw* d) { return d->DrawLineValue(1, 5, 15, 5, -3, 9); }, E_INVALIDARG},
        {"aa width -1", [](IImageDraw* d) { return d->DrawLineAA(1, 5, 15, 5, -1.0, 0xFFFFFF); },
         E_INVALIDARG},
        {"aa width inf", [&](IImageDraw* d) { return d->DrawLineAA(1, 5, 15, 5, inf, 0xFFFFFF); },
         E_INVALIDARG},
        {"aa width nan", [&](IImageDraw* d) { return d->DrawLineAA(1, 5, 15, 5, nan, 0xFFFFFF); },
         E_INVALIDARG},
        {"aa x nan", [&](IImageDraw* d) { return d->DrawLineAA(nan, 5, 15, 5, 1.0, 0xFFFFFF); },
         E_INVALIDARG},
        {"aa int width nan", [&](IImageDraw* d) { return d->DrawLineAAInt(1, 5, 15, 5, nan, 0xFFFFFF); },
         E_INVALIDARG},
    };
    for (const SCase& c : cases) {
        CDrawObject o(24, 20, 10);
        o.draw->FillValue(0);
        EXPECT_EQ(c.call(o.draw), c.expected) << c.name;
        // The result code alone is not enough: all 200 pixels must still have the value filled in
        // before the call.
        EXPECT_EQ(AllValues(o, 20, 10), std::vector<int>(200, 0)) << c.name;
    }
    CDrawObject thin(24, 20, 10);
    thin.draw->FillValue(0);
    EXPECT_EQ(thin.draw->DrawLineAA(1, 5, 15, 5, 0.4, 0xFFFFFF), S_OK);
    // (5, 5) lies on the line, so a thin line must leave some colour there, however faint.
    EXPECT_NE(thin.Value(5, 5), 0);
}

TEST(ImageDraw, AntialiasedLinesBlendThroughTheDepthsColours) {
    // White on black at 1 bit: coverage 1 and 0.83325 pass the brightness threshold, 0.16665 does not.
    CDrawObject bw(1, 16, 11);
    bw.draw->FillValue(0);
    ASSERT_EQ(bw.draw->DrawLineAAInt(0, 5, 10, 5, 3.0, RGB(255, 255, 255)), S_OK);
    // With width 3.0 the lines next to row 5 get grey 212 and turn white, while rows 3 and 7 get
    // 42 and stay black. That leaves rows 4 to 6, over columns 0 to 11.
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(bw.Value(x, y), x <= 11 && y >= 4 && y <= 6 ? 1 : 0) << x << ", " << y;

    // DrawLineAAInt is DrawLineAA on the same points.
    CDrawObject a(24, 30, 30), b(24, 30, 30);
    // A background that is not black, with three different channels, makes the result depend on
    // the old pixel as well as on the line's colour.
    a.draw->FillValue(0x102030);
    b.draw->FillValue(0x102030);
    a.draw->DrawLineAAInt(3, 25, 27, 4, 2.2, RGB(200, 100, 50));
    b.draw->DrawLineAA(3.0, 25.0, 27.0, 4.0, 2.2, RGB(200, 100, 50));
    EXPECT_EQ(AllValues(a, 30, 30), AllValues(b, 30, 30));
}

TEST(ImageDraw, PlainLinesMatchTheWholeWalkOnALargerImage) {
    // Lines whose ends lie far outside a small image, drawn again on a larger image that holds them
    // whole: the small image must show the larger one's pixels at its place (8 bits, value 1).
    constexpr int kBig = 1200, kX = 500, kY = 600, kW = 64, kH = 48;
    // One big image serves all rounds and is cleared in each of them, while the small one is made
    // anew.
    CDrawObject big(8, kBig, kBig, kGreys);
    std::mt19937 random(31);
    std::uniform_int_distribution<int> coord(0, kBig - 1), px(kX, kX + kW - 1), py(kY, kY + kH - 1),
        pen(1, 9);
    for (int k = 0; k < 60; ++k) {
        // Through a pixel of the small image's place, from one far point to another.
        const int cx = px(random), cy = py(random), x1 = coord(random), y1 = coord(random);
        // The second end mirrors the first about (cx, cy), so the line passes through the small
        // image's place. The clamp keeps it inside the big image: cx = 530 and x1 = 1100 give -40,
        // which becomes 0. A clamped line may run beside the chosen pixel, but the comparison
        // holds all the same.
        const int x2 = std::clamp(2 * cx - x1, 0, kBig - 1), y2 = std::clamp(2 * cy - y1, 0, kBig - 1);
        const int width = pen(random);
        big.draw->FillValue(0);
        CDrawObject small(8, kW, kH, kGreys);
        small.draw->FillValue(0);
        big.draw->DrawLineValue(x1, y1, x2, y2, width, 1);
        // The same line moved by the place's corner, so its ends are often negative or far beyond
        // 64 x 48. The pixels must still be those of the unclipped walk; starting the walk at the
        // image's edge with a different rounding would show up here.
        small.draw->DrawLineValue(x1 - kX, y1 - kY, x2 - kX, y2 - kY, width, 1);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(small.Value(x, y), big.Value(kX + x, kY + y))
                    << x1 << "," << y1 << " - " << x2 << "," << y2 << " width " << width << " at " << x
                    << ", " << y;
    }
}

TEST(ImageDraw, FarEndPointsAreClampedAndCostOnlyTheInsidePart) {
    const double inf = std::numeric_limits<double>::infinity();
    CDrawObject o(24, 40, 20);
    o.draw->FillValue(0);
    // Infinite and enormous end points are accepted and clamped, unlike NaN, which
    // RefusedWidthsDrawNothing expects to be refused.
    EXPECT_EQ(o.draw->DrawLineAA(-1e300, 7.0, inf, 7.0, 1.0, RGB(255, 255, 255)), S_OK);
    // The distance between these two ends is 2^32 - 1, which does not fit in a 32-bit int.
    EXPECT_EQ(o.draw->DrawLineValue(INT32_MIN, 12, INT32_MAX, 12, 3, 0x0000FF), S_OK);
    for (int x = 0; x < 40; ++x) {
        // The coverage of a thin line is the same along the whole row: 84.99 is cut to 84, or
        // 0x54, in each channel. Rows 7 and 12 are far enough apart for the two lines not to
        // touch.
        EXPECT_EQ(o.Value(x, 7), 0x545454) << x;  // 255 x 0.3333
        EXPECT_EQ(o.Value(x, 12), 0x0000FF) << x;
    }
}

}  // namespace
