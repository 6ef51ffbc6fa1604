#include "document/png_scanlines.h"

#include <immintrin.h>

#include <cstring>
#include <utility>

#include "document/pixel_colour.h"
#include "document/repeated_pixel.h"
#include "support/processor_features.h"

namespace {

constexpr BYTE kFilterNone = 0;
constexpr BYTE kFilterUp = 2;

// Uninitialised: every byte is written before it is read.
SScanlines NewScanlines(std::size_t rowBytes, int height) {
    const std::size_t size = (rowBytes + 1) * static_cast<std::size_t>(height);
    return {std::make_unique_for_overwrite<BYTE[]>(size), size};
}

// The first pixels of a row of 3-byte pixels in red, green, blue order, five at a time: one shuffle of
// 16 bytes turns five pixels, and the next store rewrites the sixteenth byte. Returns how many it
// wrote; neither the loads nor the stores leave the row.
__attribute__((target("ssse3"))) int RedGreenBlueOf24Ssse3(const BYTE* pixel, BYTE* line, int width) {
    const __m128i turn = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    int x = 0;
    for (; x + 6 <= width; x += 5) {
        const __m128i five = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 3 * x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + 3 * x), _mm_shuffle_epi8(five, turn));
    }
    return x;
}

// Each row but the first as its difference from the row above (filter "up"), sixteen bytes at a time,
// from the bottom up, so every row is taken from the row above as it was before filtering.
void FilterUp(SScanlines& scanlines, std::size_t rowBytes, int height) {
    for (int y = height - 1; y > 0; --y) {
        BYTE* line = scanlines.bytes.get() + (rowBytes + 1) * static_cast<std::size_t>(y);
        const BYTE* above = line - (rowBytes + 1);
        line[0] = kFilterUp;
        std::size_t k = 1;
        for (; k + 16 <= rowBytes + 1; k += 16) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + k));
            const __m128i over = _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + k));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(line + k), _mm_sub_epi8(here, over));
        }
        for (; k <= rowBytes; ++k) line[k] = static_cast<BYTE>(line[k] - above[k]);
    }
}

// The bits of four 3-byte pixels at the start of `twelveBytes`, the first in bit 3, set where a pixel is
// `wanted` (each lane a pixel's colour); each pixel is turned into a 32-bit lane and all are compared at
// once.
__attribute__((target("ssse3"))) unsigned FourColourBits(__m128i twelveBytes, __m128i wanted) {
    // Lane k takes pixel k: bytes 3k .. 3k + 2 and a zero.
    const __m128i lanes = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    static constexpr BYTE kReversed[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
    const __m128i same = _mm_cmpeq_epi32(_mm_shuffle_epi8(twelveBytes, lanes), wanted);
    return kReversed[_mm_movemask_ps(_mm_castsi128_ps(same))];
}

// The first pixels of a row of 3-byte pixels as bits, the leftmost in the high bit, set where a pixel is
// `second`: sixteen pixels (48 bytes, two bytes of bits) at a time. Returns how many pixels it did (a
// multiple of 16); the loads never leave the row. Any bit set is also set in `seen`.
__attribute__((target("ssse3"))) int SecondColourBits24Ssse3(const BYTE* pixel, BYTE* bits, int width,
                                                             std::uint32_t second, unsigned& seen) {
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(second));
    int x = 0;
    unsigned any = 0;
    for (; x + 16 <= width; x += 16, pixel += 48, bits += 2) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 32));
        const unsigned high =
            (FourColourBits(a, wanted) << 4) | FourColourBits(_mm_alignr_epi8(b, a, 12), wanted);
        const unsigned low = (FourColourBits(_mm_alignr_epi8(c, b, 8), wanted) << 4) |
                             FourColourBits(_mm_srli_si128(c, 4), wanted);
        bits[0] = static_cast<BYTE>(high);
        bits[1] = static_cast<BYTE>(low);
        any |= high | low;
    }
    seen |= any;
    return x;
}

}  // namespace

void WriteRedGreenBlueScanlines(const SPictureRows& picture, int first, int count, BYTE* line) {
    const bool turnFive = picture.bytesPerPixel == 3 && ProcessorHasSsse3();
    for (int y = first; y < first + count; ++y) {
        *line++ = kFilterNone;
        const BYTE* pixel = picture.Row(y);
        int x = 0;
        if (turnFive) {
            x = RedGreenBlueOf24Ssse3(pixel, line, picture.width);
            pixel += 3 * x;
            line += 3 * x;
        }
        for (; x < picture.width; ++x, pixel += picture.bytesPerPixel, line += 3) {
            line[0] = pixel[2];
            line[1] = pixel[1];
            line[2] = pixel[0];
        }
    }
}

int IndexBitDepth(const CColourIndexTable& colours) {
    const std::size_t count = colours.Colours().size();
    return count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
}

SScanlines IndexScanlines(const SPictureRows& picture, CColourIndexTable& colours, int bitDepth) {
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.width) * bitDepth + 7) / 8;
    SScanlines out = NewScanlines(rowBytes, picture.height);
    const int perByte = 8 / bitDepth;
    const int bpp = picture.bytesPerPixel;
    std::uint32_t lastColour = 0xFFFFFFFFu;  // no colour: the first pixel looks itself up
    BYTE lastIndex = 0;
    const auto indexOf = [&](std::uint32_t colour) {
        if (colour != lastColour) {
            lastIndex = static_cast<BYTE>(colours.IndexOf(colour));
            lastColour = colour;
        }
        return lastIndex;
    };
    const int wholeBytes = (picture.width - 1) / perByte;  // bytes whose pixels all have a byte after them
    const int alikeBytes = kAlikePixels / perByte;
    const int indexRepeat = 0xFF / ((1 << bitDepth) - 1);  // an index times this fills a byte with it
    for (int y = 0; y < picture.height; ++y) {
        BYTE* line = out.bytes.get() + (rowBytes + 1) * static_cast<std::size_t>(y);
        *line++ = kFilterNone;
        const BYTE* pixel = picture.Row(y);
        // Sixteen pixels at a time where they are alike, which fill whole bytes with their index.
        for (int n = 0; n < wholeBytes;) {
            int end = wholeBytes;
            if (bpp == 3 && n + alikeBytes <= wholeBytes) {
                if (SixteenPixelsAlike(pixel)) {
                    std::memset(line, indexOf(PixelColourWithin(pixel)) * indexRepeat, alikeBytes);
                    line += alikeBytes;
                    n += alikeBytes;
                    pixel += 3 * kAlikePixels;
                    continue;
                }
                end = n + alikeBytes;
            }
            for (; n < end; ++n) {
                BYTE packed = 0;
                for (int k = 0; k < perByte; ++k, pixel += bpp)
                    packed = static_cast<BYTE>((packed << bitDepth) | indexOf(PixelColourWithin(pixel)));
                *line++ = packed;
            }
        }
        // The last byte, with the row's last pixel and the zero bits after it.
        BYTE packed = 0;
        for (int x = wholeBytes * perByte, k = 0; k < perByte; ++x, ++k) {
            BYTE index = 0;
            if (x < picture.width) {
                index = indexOf(PixelColour(pixel));
                pixel += bpp;
            }
            packed = static_cast<BYTE>((packed << bitDepth) | index);
        }
        *line = packed;
    }
    FilterUp(out, rowBytes, picture.height);
    return out;
}

SScanlines TwoColourScanlines(const SPictureRows& picture, std::uint32_t second, bool& secondSeen) {
    const std::size_t rowBytes = (static_cast<std::size_t>(picture.width) + 7) / 8;
    SScanlines out = NewScanlines(rowBytes, picture.height);
    const bool sixteenAtOnce = picture.bytesPerPixel == 3 && ProcessorHasSsse3();
    const int bpp = picture.bytesPerPixel;
    unsigned seen = 0;
    for (int y = 0; y < picture.height; ++y) {
        BYTE* line = out.bytes.get() + (rowBytes + 1) * static_cast<std::size_t>(y);
        *line++ = kFilterNone;
        const BYTE* pixel = picture.Row(y);
        int x = sixteenAtOnce ? SecondColourBits24Ssse3(pixel, line, picture.width, second, seen) : 0;
        line += x / 8;
        pixel += static_cast<std::ptrdiff_t>(x) * bpp;
        BYTE packed = 0;
        for (; x < picture.width; ++x, pixel += bpp) {
            const bool isSecond =
                (x + 1 < picture.width || bpp == 4 ? PixelColourWithin(pixel) : PixelColour(pixel)) == second;
            seen |= isSecond;
            packed = static_cast<BYTE>(packed | (isSecond << (7 - x % 8)));
            if (x % 8 == 7) {
                *line++ = packed;
                packed = 0;
            }
        }
        if (picture.width % 8 != 0)
            *line = packed;
    }
    secondSeen = seen != 0;
    FilterUp(out, rowBytes, picture.height);
    return out;
}

std::optional<SIndexedPicture> IndexedPicture(const SPictureRows& picture) {
    SIndexedPicture indexed;
    CColourIndexTable& table = indexed.colours;
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width);
    SScanlines out = NewScanlines(rowBytes, picture.height);
    const int bpp = picture.bytesPerPixel;
    for (int y = 0; y < picture.height; ++y) {
        BYTE* line = out.bytes.get() + (rowBytes + 1) * static_cast<std::size_t>(y);
        *line++ = kFilterNone;
        const BYTE* row = picture.Row(y);
        const BYTE* lastPixel = row + static_cast<std::ptrdiff_t>(picture.width - 1) * bpp;
        // The row's last pixel is looked up first; `last` and its index follow the pixels from the left.
        std::uint32_t last = PixelColour(lastPixel);
        const int rowEnd = table.IndexOf(last);
        if (rowEnd < 0)
            return {};
        BYTE lastIndex = static_cast<BYTE>(rowEnd);
        const auto indexOf = [&](std::uint32_t colour) {
            if (colour != last) {
                const int index = table.IndexOf(colour);
                if (index < 0)
                    return false;
                last = colour;
                lastIndex = static_cast<BYTE>(index);
            }
            return true;
        };
        // Sixteen pixels at a time where they are alike, pixel by pixel where they are not.
        for (const BYTE* pixel = row; pixel < lastPixel;) {
            const BYTE* end = lastPixel;
            if (bpp == 3 && lastPixel - pixel >= 3 * kAlikePixels) {
                if (SixteenPixelsAlike(pixel)) {
                    if (!indexOf(PixelColourWithin(pixel)))
                        return {};
                    std::memset(line, lastIndex, kAlikePixels);
                    line += kAlikePixels;
                    pixel += 3 * kAlikePixels;
                    continue;
                }
                end = pixel + 3 * kAlikePixels;
            }
            for (; pixel < end; pixel += bpp) {
                if (!indexOf(PixelColourWithin(pixel)))
                    return {};
                *line++ = lastIndex;
            }
        }
        *line = static_cast<BYTE>(rowEnd);
    }
    indexed.bitDepth = IndexBitDepth(table);
    if (indexed.bitDepth == 8) {
        FilterUp(out, rowBytes, picture.height);
        indexed.scanlines = std::move(out);
    } else {
        indexed.scanlines = IndexScanlines(picture, table, indexed.bitDepth);
    }
    return indexed;
}
