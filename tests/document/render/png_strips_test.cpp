// A PNG's rows compressed in strips on several threads: one valid zlib stream of exactly the rows,
// compressible or not, the same bytes whatever the number of threads, and nothing when a strip fails.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <new>
#include <vector>

#include "document/image_file_png.h"
#include "document/png_strips.h"
#include "tests/document/bitmap_header.h"
#include "tests/document/render/png_pixels.h"

namespace {

// Runs of one colour broken by a few pixels of many colours, as drawn lines leave them.
BYTE Sample(int x, int y, int channel) {
    const unsigned n = static_cast<unsigned>(x * 7 + y * 13 + channel * 5);
    return (x / 16 + y / 8) % 3 == 0 ? static_cast<BYTE>(n * 2654435761u >> 24)
                                     : static_cast<BYTE>(200 + channel);
}

// Rows of rowBytes, a filter byte and then samples.
void MakeRows(std::size_t rowBytes, int first, int count, BYTE* out) {
    for (int y = first; y < first + count; ++y, out += rowBytes) {
        out[0] = 0;
        for (std::size_t k = 1; k < rowBytes; ++k) out[k] = Sample(static_cast<int>(k) / 3, y, k % 3);
    }
}

// Noise that deflate cannot shrink: each strip's output outgrows the room first given to it.
void MakeNoiseRows(std::size_t rowBytes, int first, int count, BYTE* out) {
    for (int y = first; y < first + count; ++y, out += rowBytes) {
        out[0] = 0;
        std::uint32_t state = static_cast<std::uint32_t>(y) * 2654435761u + 1;
        for (std::size_t k = 1; k < rowBytes; ++k) {
            state = state * 1664525u + 1013904223u;
            out[k] = static_cast<BYTE>(state >> 24);
        }
    }
}

TEST(PngStrips, SeveralStripsMakeOneStreamOfExactlyTheRows) {
    const std::size_t rowBytes = 3 * 501 + 1;
    const int height = 3 * RowsPerStrip(rowBytes) + 17;  // a short last strip
    for (const auto make : {MakeRows, MakeNoiseRows}) {
        const ScanlineMaker maker = [&](int first, int count, BYTE* out) {
            make(rowBytes, first, count, out);
        };
        std::vector<BYTE> rows(rowBytes * height);
        make(rowBytes, 0, height, rows.data());

        const std::string one = StripedZlibStream(rowBytes, height, maker, 1).value();
        for (const unsigned threads : {2u, 3u, 8u})
            EXPECT_EQ(StripedZlibStream(rowBytes, height, maker, threads), one);

        std::vector<BYTE> back(rows.size() + 1);
        uLongf size = back.size();
        ASSERT_EQ(uncompress(back.data(), &size, reinterpret_cast<const Bytef*>(one.data()), one.size()),
                  Z_OK);
        back.resize(size);
        EXPECT_EQ(back, rows);
        if (make == MakeRows) {
            EXPECT_LT(one.size(), rows.size() / 2);
        }
    }
}

TEST(PngStrips, AFailingStripLeavesNoStream) {
    const std::size_t rowBytes = 1024 * 3 + 1;
    const int perStrip = RowsPerStrip(rowBytes);
    const ScanlineMaker maker = [&](int first, int count, BYTE* out) {
        if (first >= 2 * perStrip)
            throw std::bad_alloc();
        MakeRows(rowBytes, first, count, out);
    };
    for (const unsigned threads : {1u, 4u})
        EXPECT_FALSE(StripedZlibStream(rowBytes, 4 * perStrip, maker, threads));
}

// A picture of many colours over several strips reads back as the same pixels.
TEST(PngStrips, ManyColouredPictureReadsBackWhole) {
    const int width = 700, height = 1100;
    const std::size_t stride = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> block(40 + stride * height);
    const BITMAPINFOHEADER header = BitmapHeader(width, height, 24);
    std::memcpy(block.data(), &header, sizeof header);
    for (int y = 0; y < height; ++y) {
        BYTE* row = block.data() + 40 + stride * (height - 1 - y);
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = Sample(x, y, 2 - c);
    }
    const Pixels pixels = DecodePng(EncodePngFile(reinterpret_cast<const BITMAPINFO*>(block.data())).value());
    ASSERT_EQ(pixels.width, width);
    ASSERT_EQ(pixels.height, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(pixels.At(x, y),
                      (std::array<BYTE, 3>{Sample(x, y, 0), Sample(x, y, 1), Sample(x, y, 2)}))
                << x << ", " << y;
}

}  // namespace
