#include "document/image_file_bmp.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "document/row_padding.h"
#include "platform/bitmap_geometry.h"

namespace {

constexpr WORD kBmpSignature = 0x4D42;  // "BM"

// Stores `value` little-endian in `bytes` bytes at `out`; returns the byte after them.
char* PutLittleEndian(char* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *out++ = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

}  // namespace

std::optional<std::size_t> PackedBitmapSize(const BITMAPINFOHEADER& header) {
    // The image server's own rule, so that a file's table and rows are where the server keeps them.
    // Packed blocks are handed out uncompressed, and a picture file has at least one pixel.
    if (header.biSize != sizeof(BITMAPINFOHEADER) || FAILED(CheckInfoHeader(header)) ||
        (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) || header.biWidth == 0 ||
        header.biHeight == 0)
        return {};
    return static_cast<std::size_t>(DibPackedBytes(header));
}

std::optional<BmpFileParts> BmpFilePartsOf(const BITMAPINFO* packed) {
    if (packed == nullptr)
        return {};
    const BITMAPINFOHEADER& header = packed->bmiHeader;
    const std::optional<std::size_t> blockSize = PackedBitmapSize(header);
    if (!blockSize)
        return {};
    const std::size_t fileSize = sizeof(BITMAPFILEHEADER) + *blockSize;
    if (fileSize > std::numeric_limits<DWORD>::max())
        return {};
    const std::size_t rowsOffset =
        sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + DibTableBytes(header);

    BmpFileParts parts{};
    char* out = parts.header.data();
    out = PutLittleEndian(out, kBmpSignature, 2);
    out = PutLittleEndian(out, static_cast<DWORD>(fileSize), 4);
    out = PutLittleEndian(out, 0, 2);
    out = PutLittleEndian(out, 0, 2);
    PutLittleEndian(out, static_cast<DWORD>(rowsOffset), 4);
    auto copy = std::make_shared<std::string>();
    parts.block = WithZeroRowPadding(packed, *blockSize, *copy);
    if (!copy->empty())
        parts.copy = std::move(copy);
    return parts;
}

std::optional<std::string> EncodeBmpFile(const BITMAPINFO* packed) {
    const std::optional<BmpFileParts> parts = BmpFilePartsOf(packed);
    if (!parts)
        return {};
    std::string bytes;
    bytes.reserve(parts->header.size() + parts->block.size());
    bytes.append(parts->header.data(), parts->header.size());
    bytes.append(parts->block);
    return bytes;
}
