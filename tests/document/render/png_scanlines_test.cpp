// A picture's colours counted and its pixels indexed in one pass: the same palette, depth and filtered
// scanlines as the plain definition, pixel by pixel, gives.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "document/png_scanlines.h"

namespace {

// The reference: colours in the order the rows from the top use them, each row's last pixel first;
// each row a filter byte and its indices packed from the high bits, then every row but the first as
// its difference from the row above.
struct SReference {
    std::vector<std::array<BYTE, 3>> colours;
    int bitDepth = 0;
    std::vector<BYTE> scanlines;
};

std::uint32_t ColourAt(const SPictureRows& picture, int x, int y) {
    const BYTE* p = picture.Row(y) + static_cast<std::ptrdiff_t>(x) * picture.bytesPerPixel;
    return (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

std::optional<SReference> Reference(const SPictureRows& picture) {
    CColourIndexTable table;
    for (int y = 0; y < picture.height; ++y) {
        if (table.IndexOf(ColourAt(picture, picture.width - 1, y)) < 0)
            return {};
        for (int x = 0; x < picture.width; ++x) {
            if (table.IndexOf(ColourAt(picture, x, y)) < 0)
                return {};
        }
    }
    SReference r{table.Colours(), IndexBitDepth(table), {}};
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.width) * r.bitDepth + 7) / 8;
    std::vector<BYTE> rows;
    for (int y = 0; y < picture.height; ++y) {
        std::vector<BYTE> row(rowBytes + 1, 0);
        for (int x = 0; x < picture.width; ++x) {
            const int bit = x * r.bitDepth;
            row[1 + bit / 8] |=
                static_cast<BYTE>(table.IndexOf(ColourAt(picture, x, y)) << (8 - r.bitDepth - bit % 8));
        }
        rows.insert(rows.end(), row.begin(), row.end());
    }
    r.scanlines = rows;
    for (std::size_t k = rowBytes + 1; k < rows.size(); ++k) {
        r.scanlines[k] =
            k % (rowBytes + 1) == 0 ? BYTE{2} : static_cast<BYTE>(rows[k] - rows[k - rowBytes - 1]);
    }
    return r;
}

// Pixel (x, y) of a picture of `colours` colours: runs of sixteen and more alike pixels between
// stretches that change at every pixel, as antialiased lines on a background leave them.
std::uint32_t Sample(int x, int y, int colours) {
    const int n = x % 53 < 37 ? (x / 19 + y) % colours : (x * 7 + y * 3) % colours;
    return static_cast<std::uint32_t>(n * 0x010305 + 0x203040) & 0xFFFFFF;
}

TEST(PngScanlines, CountingWhileIndexingGivesThePaletteAndScanlinesOfTheDefinition) {
    int tooMany = 0;
    for (const int colours : {1, 2, 3, 5, 16, 17, 200, 256, 257}) {
        for (const int bytesPerPixel : {3, 4}) {
            for (const int width : {1, 7, 16, 17, 50, 113}) {
                SCOPED_TRACE(std::to_string(colours) + " colours, " + std::to_string(bytesPerPixel) +
                             " bytes a pixel, " + std::to_string(width) + " wide");
                const int height = 23;
                const int stride = (width * bytesPerPixel + 3) / 4 * 4;
                std::vector<BYTE> rows(static_cast<std::size_t>(stride) * height, 0xEE);
                for (int y = 0; y < height; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const std::uint32_t c = Sample(x, y, colours);
                        const std::size_t at = static_cast<std::size_t>(y) * stride +
                                               static_cast<std::size_t>(x) * bytesPerPixel;
                        std::memcpy(&rows[at], &c, 3);
                    }
                }
                const SPictureRows picture{rows.data(), stride, width, height, bytesPerPixel};
                const std::optional<SReference> expected = Reference(picture);
                const std::optional<SIndexedPicture> indexed = IndexedPicture(picture);
                ASSERT_EQ(indexed.has_value(), expected.has_value());
                if (!expected) {
                    ++tooMany;
                    continue;
                }
                EXPECT_EQ(indexed->colours.Colours(), expected->colours);
                EXPECT_EQ(indexed->bitDepth, expected->bitDepth);
                ASSERT_EQ(indexed->scanlines.size, expected->scanlines.size());
                EXPECT_EQ(std::memcmp(indexed->scanlines.bytes.get(), expected->scanlines.data(),
                                      expected->scanlines.size()),
                          0);
            }
        }
    }
    EXPECT_GT(tooMany, 0);  // some pictures have more than 256 colours
}

}  // namespace
