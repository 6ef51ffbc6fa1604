#include "document/png_scanlines.h"

#include <cstring>

namespace {

constexpr BYTE kFilterNone = 0;
constexpr BYTE kFilterUp = 2;

}  // namespace

std::vector<BYTE> RedGreenBlueScanlines(const SPictureRows& picture) {
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
    std::vector<BYTE> out((rowBytes + 1) * static_cast<std::size_t>(picture.height));
    BYTE* line = out.data();
    for (int y = 0; y < picture.height; ++y) {
        *line++ = kFilterNone;
        const BYTE* pixel = picture.Row(y);
        for (int x = 0; x < picture.width; ++x, pixel += picture.bytesPerPixel, line += 3) {
            line[0] = pixel[2];
            line[1] = pixel[1];
            line[2] = pixel[0];
        }
    }
    return out;
}

int IndexBitDepth(const SIndexedPicture& picture) {
    const std::size_t count = picture.colours.size();
    return count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
}

std::vector<BYTE> IndexScanlines(const SIndexedPicture& picture, int width, int height, int bitDepth) {
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * bitDepth + 7) / 8;
    std::vector<BYTE> out((rowBytes + 1) * static_cast<std::size_t>(height));
    const int perByte = 8 / bitDepth;
    const std::uint8_t* index = picture.indices.data();
    for (int y = 0; y < height; ++y) {
        BYTE* line = out.data() + (rowBytes + 1) * static_cast<std::size_t>(y);
        *line++ = kFilterNone;
        for (int x = 0; x < width; x += perByte) {
            BYTE packed = 0;
            for (int k = 0; k < perByte; ++k) {
                const BYTE value = x + k < width ? index[x + k] : 0;
                packed = static_cast<BYTE>((packed << bitDepth) | value);
            }
            *line++ = packed;
        }
        index += width;
    }
    // From the bottom up, so every row is taken from the row above as it was before filtering.
    for (int y = height - 1; y > 0; --y) {
        BYTE* line = out.data() + (rowBytes + 1) * static_cast<std::size_t>(y);
        const BYTE* above = line - (rowBytes + 1);
        line[0] = kFilterUp;
        for (std::size_t k = 1; k <= rowBytes; ++k) line[k] = static_cast<BYTE>(line[k] - above[k]);
    }
    return out;
}
