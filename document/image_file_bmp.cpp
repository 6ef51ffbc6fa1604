#include "document/image_file_bmp.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "document/row_padding.h"

namespace {

constexpr WORD kBmpSignature = 0x4D42;  // "BM"
constexpr std::size_t kMaskBytes = 3 * sizeof(DWORD);

std::size_t ColorTableEntries(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed != 0)
        return header.biClrUsed;
    return header.biBitCount <= 8 ? std::size_t{1} << header.biBitCount : 0;
}

std::size_t RowsBytes(const BITMAPINFOHEADER& header) {
    if (header.biSizeImage != 0)
        return header.biSizeImage;
    const std::uint64_t stride =
        ((static_cast<std::uint64_t>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
    const std::uint64_t height =
        header.biHeight < 0 ? -static_cast<std::int64_t>(header.biHeight) : header.biHeight;
    return static_cast<std::size_t>(stride * height);
}

// Stores `value` little-endian in `bytes` bytes at `out`; returns the byte after them.
char* PutLittleEndian(char* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *out++ = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

}  // namespace

std::optional<std::size_t> PackedBitmapSize(const BITMAPINFOHEADER& header) {
    if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0)
        return {};
    switch (header.biBitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return {};
    }
    const std::size_t masks = header.biCompression == BI_BITFIELDS ? kMaskBytes : 0;
    return header.biSize + masks + ColorTableEntries(header) * sizeof(RGBQUAD) + RowsBytes(header);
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
    const std::size_t rowsOffset = sizeof(BITMAPFILEHEADER) + *blockSize - RowsBytes(header);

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
