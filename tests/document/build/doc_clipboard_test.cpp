#include "document/doc_clipboard.h"

#include <gtest/gtest.h>

namespace {

BITMAPINFOHEADER Header(LONG width, LONG height, WORD bits, DWORD compression = 0, DWORD used = 0) {
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(h);
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = bits;
    h.biCompression = compression;
    h.biClrUsed = used;
    return h;
}

TEST(DocClipboardTest, PackedSizeCountsHeaderTableAndPaddedRows) {
    struct Case {
        BITMAPINFOHEADER header;
        std::size_t bytes;
    } const cases[] = {
        {Header(256, 256, 24), 40 + 768 * 256},
        {Header(3, 2, 24), 40 + 12 * 2},
        {Header(3, -2, 24), 40 + 12 * 2},  // top-down rows count the same
        {Header(10, 1, 1), 40 + 8 + 4},
        {Header(10, 1, 4), 40 + 64 + 8},
        {Header(10, 1, 8, 0, 16), 40 + 64 + 12},
        {Header(10, 1, 8), 40 + 1024 + 12},
        {Header(10, 1, 16), 40 + 20},
        {Header(10, 1, 16, 3), 40 + 12 + 20},
        {Header(10, 1, 32, 3), 40 + 12 + 40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackedDibSize(c.header), c.bytes)
            << c.header.biWidth << "x" << c.header.biHeight << "x" << c.header.biBitCount;
}

TEST(DocClipboardTest, CopyNeedsAHeaderAndASink) {
    const BITMAPINFOHEADER header = Header(2, 2, 24);
    const ClipboardSink previous = SetClipboardSink({});
    EXPECT_FALSE(CopyDibToClipboard(&header));
    bool refuse = false;
    SetClipboardSink([&](const void*, std::size_t) { return !refuse; });
    EXPECT_FALSE(CopyDibToClipboard(nullptr));
    EXPECT_TRUE(CopyDibToClipboard(&header));
    refuse = true;
    EXPECT_FALSE(CopyDibToClipboard(&header));
    SetClipboardSink(previous);
}

}  // namespace
