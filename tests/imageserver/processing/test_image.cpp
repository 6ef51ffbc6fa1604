/*
 * Wraps a server image object so that tests can fill it and read it back as lines of numbers. The
 * two From functions take the size from the lines they are given, create the image and then write
 * the lines through IImageValues. The interface accessors go through As, which keeps the queried
 * reference in m_parts, so a pointer they hand out is valid while the TestImage lives and must not
 * be released by the caller. Failed creation, queries and row transfers are reported with EXPECT,
 * so the test runs on after one.
 */
#include "tests/imageserver/processing/test_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <utility>

namespace orvtest {

TestImage::TestImage() {
    const HRESULT hr = CreateScratchImage(&m_image);
    EXPECT_EQ(hr, S_OK);
}

// The delegated constructor makes m_image first, so Create has an object to work on. An empty
// palette goes in as a null pointer with count 0.
TestImage::TestImage(int depth, int width, int height, const std::vector<COLORREF>& palette) : TestImage() {
    const HRESULT hr = m_image->Create(depth, SIZE{width, height}, static_cast<WORD>(palette.size()),
                                       palette.empty() ? nullptr : palette.data());
    EXPECT_EQ(hr, S_OK) << "Create " << depth;
}

// Leaves the source with an empty list, so its destructor does not release the same interfaces a
// second time.
TestImage::TestImage(TestImage&& other) noexcept
    : m_image(std::move(other.m_image)), m_parts(std::exchange(other.m_parts, {})) {}

// m_image is a member and is destroyed after this body, so the parts go back first.
TestImage::~TestImage() {
    ReleaseParts();
}

void TestImage::ReleaseParts() {
    for (IUnknown* part : m_parts) part->Release();
    m_parts.clear();
}

template <class I>
I* TestImage::As(const IID& iid) const {
    void* p = nullptr;
    EXPECT_EQ(m_image->QueryInterface(iid, &p), S_OK);
    // Adds an entry per call, even for an interface asked for before, which matches the reference
    // that QueryInterface added.
    m_parts.push_back(static_cast<I*>(p));
    return static_cast<I*>(p);
}

IImageValues* TestImage::Values() const {
    return As<IImageValues>(IID_IImageValues);
}
IImageConvert* TestImage::Convert() const {
    return As<IImageConvert>(IID_IImageConvert);
}
IImageScale* TestImage::Scale() const {
    return As<IImageScale>(IID_IImageScale);
}
IImageMask* TestImage::Mask() const {
    return As<IImageMask>(IID_IImageMask);
}
IImageFilter* TestImage::Filter() const {
    return As<IImageFilter>(IID_IImageFilter);
}
IImageColors* TestImage::Colors() const {
    return As<IImageColors>(IID_IImageColors);
}

SIZE TestImage::Size() const {
    // Starts at -1 x -1, so a call that writes nothing shows up as a size no image has.
    SIZE size{-1, -1};
    m_image->GetSize(&size);
    return size;
}

int TestImage::Depth() const {
    int depth = 0;
    m_image->GetDepthColor(&depth);
    return depth;
}

std::vector<COLORREF> TestImage::Palette() const {
    WORD count = 0;
    COLORREF* entries = nullptr;
    m_image->GetPalette(&count, &entries);
    // The entries are copied before their block is freed below. With count 0 and a null pointer
    // the range is empty, and CoTaskMemFree accepts null.
    std::vector<COLORREF> palette(entries, entries + count);
    CoTaskMemFree(entries);
    return palette;
}

TestImage TestImage::FromValues(int depth, const Lines& lines, const std::vector<COLORREF>& palette) {
    // The first line sets the width, so there must be at least one: {{1, 2, 3}, {4, 5, 6}} makes
    // an image 3 wide and 2 high.
    TestImage image(depth, static_cast<int>(lines[0].size()), static_cast<int>(lines.size()), palette);
    image.WriteValues(lines);
    return image;
}

TestImage TestImage::FromColours(int depth, const ColourLines& lines, const std::vector<COLORREF>& palette) {
    TestImage image(depth, static_cast<int>(lines[0].size()), static_cast<int>(lines.size()), palette);
    image.WriteColours(lines);
    return image;
}

Lines TestImage::ReadValues() const {
    const SIZE size = Size();
    IImageValues* values = Values();
    Lines lines(static_cast<std::size_t>(size.cy), std::vector<int>(static_cast<std::size_t>(size.cx)));
    for (int y = 0; y < size.cy; ++y) EXPECT_EQ(values->GetValueRowAll(y, lines[y].data()), S_OK);
    return lines;
}

ColourLines TestImage::ReadColours() const {
    const SIZE size = Size();
    IImageValues* values = Values();
    ColourLines lines(static_cast<std::size_t>(size.cy),
                      std::vector<COLORREF>(static_cast<std::size_t>(size.cx)));
    for (int y = 0; y < size.cy; ++y) EXPECT_EQ(values->GetColorRowAll(y, lines[y].data()), S_OK);
    return lines;
}

void TestImage::WriteValues(const Lines& lines) const {
    IImageValues* values = Values();
    // The row call gets a pointer without a length, so a line must hold as many values as the
    // image is wide.
    for (std::size_t y = 0; y < lines.size(); ++y)
        EXPECT_EQ(values->SetValueRowAll(static_cast<int>(y), lines[y].data()), S_OK);
}

void TestImage::WriteColours(const ColourLines& lines) const {
    IImageValues* values = Values();
    for (std::size_t y = 0; y < lines.size(); ++y)
        EXPECT_EQ(values->SetColorRowAll(static_cast<int>(y), lines[y].data()), S_OK);
}

void TestImage::WritePpm(const std::string& path) const {
    const ColourLines lines = ReadColours();
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << lines[0].size() << " " << lines.size() << "\n255\n";
    for (const auto& line : lines) {
        for (COLORREF c : line) {
            const char rgb[3] = {static_cast<char>(GetRValue(c)), static_cast<char>(GetGValue(c)),
                                 static_cast<char>(GetBValue(c))};
            out.write(rgb, 3);
        }
    }
}

TestImage TestImage::ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Skips the single whitespace byte after 255, where >> stopped. Skipping more would be wrong,
    // because a first sample of 10 or 32 looks like whitespace too.
    in.get();
    EXPECT_EQ(magic, "P6");
    EXPECT_EQ(maxval, 255);
    ColourLines lines(static_cast<std::size_t>(height),
                      std::vector<COLORREF>(static_cast<std::size_t>(width)));
    for (auto& line : lines) {
        for (COLORREF& c : line) {
            unsigned char rgb[3] = {};
            in.read(reinterpret_cast<char*>(rgb), 3);
            c = RGB(rgb[0], rgb[1], rgb[2]);
        }
    }
    return FromColours(24, lines);
}

ColourLines SamplePicture(int width, int height, unsigned seed) {
    // The standard fixes the output of mt19937, so the same size and seed give the same picture on
    // every run.
    std::mt19937 random(seed);
    ColourLines lines(static_cast<std::size_t>(height),
                      std::vector<COLORREF>(static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int dx = x - width / 3, dy = y - height / 2;
            // The radius is a quarter of the width: at width 120 the limit is 900, a disc of
            // radius 30 around x = 40.
            const bool disc = dx * dx + dy * dy < (width * width) / 16;
            const int noise = static_cast<int>(random() % 64);
            // Runs from 0 to 255 across the width; the divisor is 1 for a single column, which
            // avoids dividing by zero.
            const int r = (255 * x) / (width > 1 ? width - 1 : 1);
            const int g = disc ? 230 - noise : (255 * y) / (height > 1 ? height - 1 : 1);
            const int b = (x * 7 + y * 13 + noise) & 0xFF;
            lines[y][x] = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
        }
    }
    return lines;
}

std::string ImageMagickConvert() {
    for (const char* path : {"/usr/bin/convert-im6.q16", "/usr/bin/convert"}) {
        if (access(path, X_OK) == 0)
            return path;
    }
    return {};
}

}  // namespace orvtest
