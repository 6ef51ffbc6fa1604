/*
 * Checks the size computed for a packed bitmap and the bytes handed to the clipboard. A
 * replaceable sink stands in for the clipboard; each test that sets one keeps the previous sink
 * and puts it back, because the setting outlives the test.
 */
#include "document/doc_clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/document/bitmap_header.h"

namespace {

TEST(DocClipboardTest, PackedSizeCountsHeaderTableAndPaddedRows) {
    // Rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes, stored as 12. A colour table
    // takes 4 bytes per entry, so 4 bits give 16 entries or 64 bytes; at 8 bits a used count of 16
    // replaces the full 256. Compression 3 adds 12 bytes.
    struct Case {
        BITMAPINFOHEADER header;
        std::size_t bytes;
    } const cases[] = {
        {BitmapHeader(256, 256, 24), 40 + 768 * 256},
        {BitmapHeader(3, 2, 24), 40 + 12 * 2},
        {BitmapHeader(3, -2, 24), 40 + 12 * 2},  // top-down rows count the same
        {BitmapHeader(10, 1, 1), 40 + 8 + 4},
        {BitmapHeader(10, 1, 4), 40 + 64 + 8},
        {BitmapHeader(10, 1, 8, 0, 16), 40 + 64 + 12},
        {BitmapHeader(10, 1, 8), 40 + 1024 + 12},
        {BitmapHeader(10, 1, 16), 40 + 20},
        {BitmapHeader(10, 1, 16, 3), 40 + 12 + 20},
        {BitmapHeader(10, 1, 32, 3), 40 + 12 + 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackedDibSize(c.header), c.bytes)
            << c.header.biWidth << "x" << c.header.biHeight << "x" << c.header.biBitCount;
}

// A 2 x 2 24-bit block whose rows (6 bytes of pixels, 2 of padding) are full of 0xEE.
std::vector<BYTE> DirtyBlock() {
    std::vector<BYTE> block(40 + 8 * 2, 0xEE);
    const BITMAPINFOHEADER header = BitmapHeader(2, 2, 24);
    std::memcpy(block.data(), &header, sizeof header);
    return block;
}

TEST(DocClipboardTest, CopyNeedsAHeaderAndASink) {
    const std::vector<BYTE> block = DirtyBlock();
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(block.data());
    const ClipboardSink previous = SetClipboardSink({});
    EXPECT_FALSE(CopyDibToClipboard(header));
    // Captured by reference, so changing it switches the installed sink's answer.
    bool refuse = false;
    SetClipboardSink([&](const void*, std::size_t) { return !refuse; });
    EXPECT_FALSE(CopyDibToClipboard(nullptr));
    EXPECT_TRUE(CopyDibToClipboard(header));
    refuse = true;
    EXPECT_FALSE(CopyDibToClipboard(header));
    SetClipboardSink(previous);
}

TEST(DocClipboardTest, TheClipboardGetsZeroRowPadding) {
    const std::vector<BYTE> block = DirtyBlock();
    std::vector<BYTE> expected = block;
    // The rows start at 40 and 48, so the padding bytes are 46, 47, 54 and 55; the other bytes
    // must arrive unchanged.
    for (const std::size_t row : {40u, 48u}) expected[row + 6] = expected[row + 7] = 0;
    std::vector<BYTE> taken;
    const ClipboardSink previous = SetClipboardSink([&](const void* bytes, std::size_t size) {
        taken.assign(static_cast<const BYTE*>(bytes), static_cast<const BYTE*>(bytes) + size);
        return true;
    });
    EXPECT_TRUE(CopyDibToClipboard(reinterpret_cast<const BITMAPINFOHEADER*>(block.data())));
    SetClipboardSink(previous);
    EXPECT_EQ(taken, expected);
}

}  // namespace
