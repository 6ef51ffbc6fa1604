/*
 * Builds a new bitmap in one packed block: header, then masks or colour table, then rows. Sizes
 * are worked out in 64 bits and checked against the server's limit before anything is allocated.
 * The head is zeroed and filled, the row padding is cleared, and only then does the state adopt
 * the block.
 */
#include <algorithm>
#include <cstring>

#include "imageserver/core/dib_geometry.h"
#include "imageserver/core/dib_memory.h"
#include "imageserver/image/image_part.h"

namespace {

constexpr DWORD kMasks565[3] = {0xF800, 0x07E0, 0x001F};

bool IsClientDepth(int clrdepth) {
    switch (clrdepth) {
        case 1:
        case 4:
        case 8:
        case 15:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

// The bytes after each row's last pixel are zero, so that every copy of the block (a file, the
// clipboard) holds only the picture; the pixels themselves are left as the allocator gave them.
void ClearRowPadding(BYTE* rows, LONG width, LONG height, int bitCount) {
    // For a 24-bit row of 3 pixels, used is 9 and the stride 12, so 3 bytes are cleared per row.
    // Rounding up by 7 keeps a partly used last byte: 10 one-bit pixels use 2 bytes.
    const std::uint64_t stride = DibStride(width, bitCount);
    const std::uint64_t used = (static_cast<std::uint64_t>(width) * bitCount + 7) / 8;
    if (used == stride)
        return;
    for (LONG y = 0; y < height; ++y)
        std::memset(rows + stride * y + used, 0, static_cast<std::size_t>(stride - used));
}

}  // namespace

HRESULT CImagePart::Create(int clrdepth, SIZE size, WORD cPE, const COLORREF* arrPE) {
    CDibState& state = Dib().State();
    // The old image goes before the arguments are checked, so every failure up to Adopt leaves the
    // object empty.
    state.Clear();
    if (!IsClientDepth(clrdepth) || (cPE != 0 && arrPE == nullptr))
        return E_INVALIDARG;
    if (size.cx < 0 || size.cy < 0)
        return E_UNEXPECTED;

    // Depths 15 and 16 both store 16 bits per pixel; only the compression field and the masks tell
    // them apart.
    const int bitCount = clrdepth == 15 ? 16 : clrdepth;
    const DWORD compression = clrdepth == 16 ? BI_BITFIELDS : BI_RGB;
    const std::uint64_t maskBytes = compression == BI_BITFIELDS ? sizeof(kMasks565) : 0;
    const bool paletteDepth = bitCount <= 8;
    // Without client colours a palette depth still gets a full zeroed table, 4 << 8 = 1024 bytes
    // at 8 bits, because biClrUsed 0 means a full table there. With 16 colours given it is 64
    // bytes.
    const std::uint64_t tableBytes = (paletteDepth && cPE == 0) ? (std::uint64_t{4} << bitCount) : 4u * cPE;
    const std::uint64_t headBytes = sizeof(BITMAPINFOHEADER) + maskBytes + tableBytes;
    const std::uint64_t blockBytes =
        headBytes + DibStride(size.cx, bitCount) * static_cast<std::uint64_t>(size.cy);
    // A zero side counts as one: the operations still walk every row or column of the other.
    const std::uint64_t limitBytes =
        headBytes + DibStride(std::max<LONG>(size.cx, 1), bitCount) * std::max<std::uint64_t>(size.cy, 1);
    if (limitBytes > kMaxDibBlockBytes)
        return E_UNEXPECTED;

    auto* info = static_cast<BITMAPINFO*>(DibAlloc(blockBytes));
    if (info == nullptr)
        return E_UNEXPECTED;
    std::memset(info, 0, static_cast<std::size_t>(headBytes));
    BITMAPINFOHEADER& h = info->bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = size.cx;
    h.biHeight = size.cy;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bitCount);
    h.biCompression = compression;
    h.biClrUsed = cPE;

    BYTE* table = reinterpret_cast<BYTE*>(info) + sizeof(BITMAPINFOHEADER);
    if (compression == BI_BITFIELDS) {
        std::memcpy(table, kMasks565, sizeof(kMasks565));
    } else {
        auto* quads = reinterpret_cast<RGBQUAD*>(table);
        // A COLORREF keeps red in its lowest byte while RGBQUAD starts with blue, so the channels
        // are placed one by one.
        for (WORD k = 0; k < cPE; ++k)
            quads[k] = {GetBValue(arrPE[k]), GetGValue(arrPE[k]), GetRValue(arrPE[k]), 0};
    }
    ClearRowPadding(reinterpret_cast<BYTE*>(info) + headBytes, size.cx, size.cy, bitCount);
    state.Adopt(info, nullptr);
    if (cPE == 0)
        return S_OK;
    return state.MakePaletteFromTable() ? S_OK : E_UNEXPECTED;
}
