// Ordered dithering, error diffusion and the palettes of depth conversion, on rows of colours.
#include <gtest/gtest.h>

#include <vector>

#include "imageserver/convert/error_diffusion.h"
#include "imageserver/convert/histogram_palette.h"
#include "imageserver/convert/ordered_dither.h"
#include "imageserver/convert/standard_palettes.h"

namespace orv {
namespace {

// Dithers a 4 x 4 (or 8 x 8) block of one colour and counts the positions that got `value`.
int CountOrdered(int matrix, int depth, COLORREF colour, int value) {
    const OrderedDither dither(matrix, depth);
    const std::vector<COLORREF> line(static_cast<std::size_t>(matrix), colour);
    std::vector<int> out(line.size());
    int hits = 0;
    for (int y = 0; y < matrix; ++y) {
        dither.Line(y, line.data(), out.data(), matrix);
        for (int v : out) hits += v == value;
    }
    return hits;
}

TEST(OrderedDither, CountsOfPositionsPerColour) {
    struct Case {
        int matrix, depth;
        COLORREF colour;
        int value, hits;
    };
    const Case cases[] = {
        {4, 1, RGB(0, 0, 0), 0, 16},
        {4, 1, RGB(255, 255, 255), 1, 16},
        {4, 1, RGB(128, 128, 128), 1, 8},  // sum 384: 47 (v + 1) < 384 for v < 8
        {4, 8, RGB(255, 0, 0), 5, 15},     // rest 51 x 16 = 816 beats every threshold but 816
        {4, 8, RGB(255, 0, 0), 4, 1},
        {8, 8, RGB(255, 0, 0), 5, 63},
        {4, 16, RGB(255, 255, 255), 0xFFFF, 16},
        {8, 16, RGB(255, 255, 255), 0xFFFF, 64},
        {4, 15, RGB(255, 255, 255), 0x7FFF, 16},
        {4, 15, RGB(12, 0, 0), 2 << 10, 7},  // low bits 4 beat (v + 1) div 2 for v <= 6
        {4, 16, RGB(0, 2, 0), 1 << 5, 7},    // green's low bits count twice
        {8, 15, RGB(12, 0, 0), 1 << 10, 36},
        {4, 4, RGB(255, 255, 255), 15, 16},
        {8, 4, RGB(0, 0, 0), 0, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountOrdered(c.matrix, c.depth, c.colour, c.value), c.hits)
            << "matrix " << c.matrix << " depth " << c.depth << " colour " << std::hex << c.colour;
    }
}

TEST(OrderedDither, MatrixColumnsRunFromTheRightEdge) {
    // Grey 128 to 1 bit on line 0: thresholds 47, 423, 141, 517 from the right edge.
    const OrderedDither dither(4, 1);
    const std::vector<COLORREF> line(5, RGB(128, 128, 128));
    std::vector<int> out(5);
    dither.Line(0, line.data(), out.data(), 5);
    EXPECT_EQ(out, (std::vector<int>{1, 0, 1, 0, 1}));
}

TEST(OrderedDither, SixteenColoursNeverGiveLightGrey) {
    const OrderedDither dither(4, 4);
    std::vector<COLORREF> line;
    for (int v = 0; v < 256; v += 5) line.push_back(RGB(v, v, v));
    std::vector<int> out(line.size());
    for (int y = 0; y < 4; ++y) {
        dither.Line(y, line.data(), out.data(), static_cast<int>(line.size()));
        for (int v : out) EXPECT_NE(v, 8);
    }
}

struct DiffusionCase {
    const char* name;
    int kernel;
    std::vector<COLORREF> colours;
    std::vector<int> values;
    std::vector<int> buffer;  // one channel; all three are equal for greys
};

TEST(ErrorDiffusion, OneLineToOneBit) {
    const COLORREF black = RGB(0, 0, 0);
    const DiffusionCase cases[] = {
        {"Floyd-Steinberg dark",
         kDiffuseFloydSteinberg,
         {RGB(100, 100, 100), black, black, black},
         {0, 0, 0, 0},
         {39, 24, 10, 3}},
        {"Floyd-Steinberg light",
         kDiffuseFloydSteinberg,
         {RGB(160, 160, 160), black, black, black},
         {1, 0, 0, 0},
         {-30, -6, 0, 0}},
        {"Burkes",
         kDiffuseBurkes,
         {RGB(100, 100, 100), black, black, black, black, black},
         {0, 0, 0, 0, 0, 0},
         {29, 20, 13, 4, 1, 0}},
    };
    for (const DiffusionCase& c : cases) {
        const int width = static_cast<int>(c.colours.size());
        std::vector<std::int32_t> errors(3 * c.colours.size(), 0);
        std::vector<int> values(c.colours.size());
        DiffuseLine(c.kernel, c.colours.data(), values.data(), width, errors.data(), QuantizeToOneBit{});
        EXPECT_EQ(values, c.values) << c.name;
        for (int x = 0; x < width; ++x) {
            for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(errors[3 * x + ch], c.buffer[x]) << c.name << " x " << x;
        }
    }
}

TEST(ErrorDiffusion, BufferCarriesErrorsToTheNextLine) {
    // A mid grey diffused over two lines turns on some pixels of the second line that a nearest
    // choice would leave off, and the 5-6-5 quantiser unpacks as the value conversions do.
    const std::vector<COLORREF> grey(8, RGB(120, 120, 120));
    std::vector<std::int32_t> errors(3 * grey.size(), 0);
    std::vector<int> first(grey.size()), second(grey.size());
    DiffuseLine(kDiffuseFloydSteinberg, grey.data(), first.data(), 8, errors.data(), QuantizeToOneBit{});
    DiffuseLine(kDiffuseFloydSteinberg, grey.data(), second.data(), 8, errors.data(), QuantizeToOneBit{});
    int on = 0;
    for (int v : first) on += v;
    for (int v : second) on += v;
    EXPECT_GE(on, 5);
    EXPECT_LE(on, 9);

    const DiffusionChoice c = QuantizeTo16Bits{}(255, 255, 255);
    EXPECT_EQ(c.value, 0xFFFF);
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b}), (std::vector<int>{248, 252, 248}));
}

TEST(StandardPalettes, LayoutsThatTheDithersRelyOn) {
    EXPECT_EQ(StandardPalette(1), (std::vector<COLORREF>{RGB(0, 0, 0), RGB(255, 255, 255)}));
    const auto sixteen = StandardPalette(4);
    ASSERT_EQ(sixteen.size(), 16u);
    EXPECT_EQ(sixteen[4], RGB(128, 0, 0));
    EXPECT_EQ(sixteen[8], RGB(192, 192, 192));
    EXPECT_EQ(sixteen[12], RGB(255, 0, 0));
    const auto full = StandardPalette(8);
    ASSERT_EQ(full.size(), 256u);
    EXPECT_EQ(full[5], RGB(255, 0, 0));
    EXPECT_EQ(full[6 * 5 + 36 * 5], RGB(0, 255, 255));
    EXPECT_EQ(full[235], RGB(247, 247, 247));
    EXPECT_EQ(full[236], RGB(0, 0, 0));
    EXPECT_TRUE(StandardPalette(24).empty());
}

TEST(HistogramPalette, ChoosesFrequentCellsWithItsTieRules) {
    // k = 2 over counts 5, 1, 3, 3, 9: L = {0, 1}, t = 1; 3 > 1 enters and 1 leaves (t = 1);
    // the second 3 enters and the older 3 (cell 2) leaves; 9 enters and the remaining 3 leaves.
    EXPECT_EQ(ChooseFrequentCells({5, 1, 3, 3, 9}, 2), (std::vector<int>{0, 4}));
    // Fewer used cells than k: empty cells fill the list.
    EXPECT_EQ(ChooseFrequentCells({0, 7, 0, 0}, 3), (std::vector<int>{0, 1, 2}));
}

TEST(HistogramPalette, TwoColoursToOneBitAndTheEightBitLayout) {
    HistogramPalette two(1);
    const std::vector<COLORREF> picture = {RGB(250, 10, 10), RGB(250, 10, 10), RGB(40, 200, 100)};
    two.Count(picture.data(), 3);
    // The later-visited cell comes first, each as its lowest corner (3 bits per channel).
    EXPECT_EQ(two.Entries(), (std::vector<COLORREF>{RGB(224, 0, 0), RGB(32, 192, 96)}));

    HistogramPalette many(8);
    many.Count(picture.data(), 3);
    const auto entries = many.Entries();
    ASSERT_EQ(entries.size(), 252u);
    EXPECT_EQ(entries[236], RGB(255, 255, 255));
    EXPECT_EQ(entries[251], RGB(0, 0, 0));
}

}  // namespace
}  // namespace orv
