/*
 * Draws and copies small bitmaps built in memory and compares the results pixel by pixel with
 * colours worked out in the tests. One builder makes paletted blocks for DrawDib, the other 24-bit
 * blocks for CopyDibLines. Both lay header, any colour table and padded rows in one vector, so
 * pointers taken into it hold only while it is not resized. Targets that are compared start out
 * magenta, which shows any pixel written outside the requested area. The refusal tests otherwise
 * pass valid arguments, so that the condition under test decides.
 */
#include <QImage>
#include <QPainter>
#include <vector>

#include <gtest/gtest.h>

#include "shell/dib_painter.h"

namespace {

// A paletted bitmap of 5 x 3 pixels, bottom-up, whose pixel (x, y) has index (x + 2 * y) % colours.
struct PalettedDib {
    std::vector<BYTE> block;

    explicit PalettedDib(int bits) {
        const int colours = 1 << bits;
        const int width = 5, height = 3;
        // Rows are padded to a multiple of four bytes: 5 pixels take 4 bytes at 1 and at 4 bits,
        // but 8 bytes at 8 bits, where 40 bits need two 32-bit units.
        const int stride = (width * bits + 31) / 32 * 4;
        block.assign(sizeof(BITMAPINFOHEADER) + 4 * colours + stride * height, 0);
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
        header->biSize = sizeof(BITMAPINFOHEADER);
        header->biWidth = width;
        header->biHeight = height;
        header->biPlanes = 1;
        header->biBitCount = static_cast<WORD>(bits);
        auto* table = reinterpret_cast<RGBQUAD*>(block.data() + sizeof(BITMAPINFOHEADER));
        // RGBQUAD holds blue, green, red in that order, so entry 1 is blue 7, green 254, red 4.
        // Colour() has to repeat these formulas with the channels in qRgb's order.
        for (int i = 0; i < colours; ++i) table[i] = RGBQUAD{BYTE(i * 7), BYTE(255 - i), BYTE(i * 3 + 1), 0};
        // Bits() reads the depth from the header to skip the colour table, so biBitCount must be
        // set by now.
        BYTE* rows = Bits();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int index = Index(x, y);
                BYTE* row = rows + (height - 1 - y) * stride;
                const int bit = x * bits;
                // The leftmost pixel takes the highest bits of a byte. At 4 bits, x = 2 starts at
                // bit 8 and is shifted by 4 into the upper half of byte 1; x = 3 is shifted by 0
                // into the lower half. The OR relies on the block starting out zeroed.
                row[bit / 8] |= static_cast<BYTE>(index << (8 - bits - bit % 8));
            }
    }
    int Index(int x, int y) const {
        return (x + 2 * y) % (1 << reinterpret_cast<const BITMAPINFOHEADER*>(block.data())->biBitCount);
    }
    QRgb Colour(int x, int y) const {
        const int i = Index(x, y);
        return qRgb(i * 3 + 1, 255 - i, i * 7);
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(block.data()); }
    BYTE* Bits() {
        const int colours = 1 << Info()->bmiHeader.biBitCount;
        return block.data() + sizeof(BITMAPINFOHEADER) + 4 * colours;
    }
};

}  // namespace

TEST(DibPainterTest, PalettedPicturesGoThroughTheirColourTables) {
    for (int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        PalettedDib dib(bits);
        QImage target(8, 6, QImage::Format_RGB32);
        target.fill(Qt::magenta);
        {
            // The inner scope ends the painter before the target's pixels are read.
            QPainter painter(&target);
            // Columns 1 to 4 and lines 1 to 2 of the picture, at (2, 1) of the target.
            ASSERT_TRUE(DrawDib(painter, QRect(2, 1, 4, 2), dib.Info(), dib.Bits(), QRect(1, 1, 4, 2)));
        }
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= 2 && x < 6 && y >= 1 && y < 3;
                const QRgb expected = inside ? dib.Colour(x - 1, y) : QColor(Qt::magenta).rgb();
                EXPECT_EQ(target.pixel(x, y), expected) << x << "," << y;
            }
    }
}

TEST(DibPainterTest, RefusesUnshownFormatsAndRectanglesOutside) {
    PalettedDib dib(8);
    QImage target(8, 6, QImage::Format_RGB32);
    QPainter painter(&target);
    EXPECT_FALSE(DrawDib(painter, QRect(0, 0, 2, 2), dib.Info(), dib.Bits(), QRect(4, 2, 2, 2)));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.block.data());
    header->biCompression = 1;  // run-length rows are never stored by the image object
    EXPECT_FALSE(DrawDib(painter, QRect(0, 0, 2, 2), dib.Info(), dib.Bits(), QRect(0, 0, 2, 2)));
}

// A 24-bit bitmap of width x 5 pixels in either row order, every byte of it different.
std::vector<BYTE> TrueColourDib(int width, bool topDown) {
    const int height = 5;
    const int stride = (width * 24 + 31) / 32 * 4;
    std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + stride * height);
    // The pattern also fills the row padding, so a copy that took padding for pixels would show.
    // It runs over the header too, which is therefore zeroed before its fields are set.
    for (std::size_t k = 0; k < block.size(); ++k) block[k] = static_cast<BYTE>(k * 7 + 3);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
    *header = BITMAPINFOHEADER{};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    // A negative height marks rows stored top line first.
    header->biHeight = topDown ? -height : height;
    header->biPlanes = 1;
    header->biBitCount = 24;
    return block;
}

// The copy's lines hold the bitmap's pixels, top line first, at every width around the four-pixel step;
// the lines not asked for keep what they held.
TEST(DibPainterTest, CopiedLinesHoldThePicturesPixelsTopLineFirst) {
    for (const int width : {1, 4, 5, 6, 7, 9, 10, 37}) {
        for (const bool topDown : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + (topDown ? " top-down" : " bottom-up"));
            const std::vector<BYTE> block = TrueColourDib(width, topDown);
            const auto* info = reinterpret_cast<const BITMAPINFO*>(block.data());
            const BYTE* bits = block.data() + sizeof(BITMAPINFOHEADER);
            const int stride = (width * 24 + 31) / 32 * 4;
            QImage copy(width, 5, QImage::Format_RGB32);
            copy.fill(Qt::magenta);
            ASSERT_TRUE(CopyDibLines(copy, info, bits, 1, 3));
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < width; ++x) {
                    // For width 5 the stride is 16; bottom-up, pixel (2, 1) lies at 3 * 16 + 6 =
                    // 54. Its bytes are blue, green, red, so pixel[2] is the red one.
                    const BYTE* pixel = bits + (topDown ? y : 4 - y) * stride + 3 * x;
                    const QRgb expected =
                        y >= 1 && y <= 3 ? qRgb(pixel[2], pixel[1], pixel[0]) : QColor(Qt::magenta).rgb();
                    EXPECT_EQ(copy.pixel(x, y), expected) << x << "," << y;
                }
        }
    }
}

TEST(DibPainterTest, CopyRefusesOtherBitmapsCopiesAndLines) {
    std::vector<BYTE> block = TrueColourDib(6, false);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    const BYTE* bits = block.data() + sizeof(BITMAPINFOHEADER);
    QImage copy(6, 5, QImage::Format_RGB32);
    EXPECT_FALSE(CopyDibLines(copy, info, bits, 4, 2));  // past the last line
    EXPECT_FALSE(CopyDibLines(copy, info, bits, -1, 1));
    QImage wrongSize(6, 4, QImage::Format_RGB32);
    EXPECT_FALSE(CopyDibLines(wrongSize, info, bits, 0, 1));
    QImage wrongFormat(6, 5, QImage::Format_ARGB32);
    EXPECT_FALSE(CopyDibLines(wrongFormat, info, bits, 0, 1));
    // The copy and the line range are valid here, so the depth alone causes the refusals.
    info->bmiHeader.biBitCount = 32;
    EXPECT_FALSE(CopiesAsRgb32(info));
    EXPECT_FALSE(CopyDibLines(copy, info, bits, 0, 1));
}
