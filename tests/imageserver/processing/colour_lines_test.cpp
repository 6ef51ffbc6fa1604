// The colour rows the processing interfaces read and write: the direct and cached paths store
// what IImageValues stores.
#include <gtest/gtest.h>

#include <random>

#include "imageserver/shared/colour_lines.h"
#include "tests/imageserver/processing/test_image.h"

namespace orvtest {
namespace {

// Writes rows of random colours through CColourLines at five depths and holds them against the
// image's own conversions: the stored values must match ColorsToValues, and Read must return what
// GetColorRowAll returns. One CColourLines serves all three lines of an image, so anything it
// remembers from one row also meets the next.
TEST(ColourLines, WritesTheValuesColorsToValuesGives) {
    std::mt19937 random(3);
    std::vector<COLORREF> palette;
    for (int i = 0; i < 40; ++i) palette.push_back(random() & 0xFFFFFF);
    for (int depth : {4, 8, 16, 24, 32}) {
        const std::vector<COLORREF> entries =
            depth <= 8 ? std::vector<COLORREF>(palette.begin(), palette.begin() + (depth == 4 ? 16 : 40))
                       : std::vector<COLORREF>{};
        TestImage image(depth, 300, 3, entries);
        CColourLines lines(image.Image(), image.Values(), 300);
        for (int y = 0; y < 3; ++y) {
            // Repeated colours as well as new ones, so that cached answers are used.
            std::vector<COLORREF> colours(300);
            // At 4 bits only the first 16 of the 40 colours are entries, so most pixels need a
            // nearest entry and not an exact one.
            for (auto& c : colours) c = (random() % 4 == 0) ? palette[random() % 40] : random() & 0xFFFFFF;
            for (int x = 100; x < 200; ++x) colours[x] = colours[x - 100];
            lines.Write(y, colours.data());
            std::vector<int> expected(300), got(300);
            ASSERT_EQ(image.Values()->ColorsToValues(expected.data(), colours.data(), 300), S_OK);
            ASSERT_EQ(image.Values()->GetValueRowAll(y, got.data()), S_OK);
            const int mask = depth == 4 ? 15 : depth == 8 ? 255 : depth == 16 ? 0xFFFF : 0xFFFFFF;
            // Only the expected values are cut to the bits that count at this depth; what was read
            // back must already be free of higher ones.
            for (int& v : expected) v &= mask;
            EXPECT_EQ(got, expected) << "depth " << depth;

            std::vector<COLORREF> back(300);
            ASSERT_EQ(image.Values()->GetColorRowAll(y, back.data()), S_OK);
            const COLORREF* read = lines.Read(y);
            EXPECT_EQ(std::vector<COLORREF>(read, read + 300), back) << "depth " << depth;
        }
    }
}

}  // namespace
}  // namespace orvtest
