/*
 * Rebuilds packed bitmaps that cannot be adopted as they are. Both functions measure the source
 * block first, then allocate a block for a 40-byte header, colour table and uncompressed rows, and
 * fill it in that order. The source is only read, and *converted is set only on success, when the
 * new block passes to the caller.
 */
#include "imageserver/image/dib_convert.h"

#include <algorithm>
#include <cstring>

#include "imageserver/core/dib_geometry.h"
#include "imageserver/core/dib_memory.h"
#include "imageserver/image/dib_check.h"
#include "imageserver/image/rle_decode.h"

HRESULT ConvertCoreDib(const void* block, BITMAPINFO** converted) {
    BITMAPCOREHEADER core;
    std::memcpy(&core, block, sizeof(core));
    // Zeroing leaves biCompression at BI_RGB and biClrUsed at 0, as a core header has no such
    // fields.
    BITMAPINFOHEADER h{};
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = core.bcWidth;
    h.biHeight = core.bcHeight;
    h.biPlanes = core.bcPlanes;
    h.biBitCount = core.bcBitCount;
    HRESULT hr = CheckInfoHeader(h);
    RETURN_IF_FAILED(hr);

    const std::uint64_t entries = DibTableEntries(h);
    const std::uint64_t rowsBytes = DibRowsBytes(h);
    // Core table entries take three bytes, not four: 256 colours fill 768 bytes here and 1024 in
    // the new block.
    const std::uint64_t coreTableBytes = 3 * entries;
    if (sizeof(core) + coreTableBytes + rowsBytes > DibBlockBytes(block))
        return E_INVALIDARG;

    if (DibLimitBytes(h) > kMaxDibBlockBytes)
        return E_UNEXPECTED;
    auto* info = static_cast<BITMAPINFO*>(DibAlloc(DibPackedBytes(h)));
    if (info == nullptr)
        return E_OUTOFMEMORY;
    info->bmiHeader = h;
    const auto* triples = reinterpret_cast<const RGBTRIPLE*>(static_cast<const BYTE*>(block) + sizeof(core));
    auto* quads = reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(info) + sizeof(h));
    for (std::uint64_t k = 0; k < entries; ++k)
        quads[k] = {triples[k].rgbtBlue, triples[k].rgbtGreen, triples[k].rgbtRed, 0};
    // The rows are copied unchanged but start later in the new block, because its header is larger
    // and its table entries are wider.
    std::memcpy(reinterpret_cast<BYTE*>(info) + sizeof(h) + 4 * entries,
                static_cast<const BYTE*>(block) + sizeof(core) + coreTableBytes,
                static_cast<std::size_t>(rowsBytes));
    *converted = info;
    return S_OK;
}

HRESULT ConvertRleDib(const BITMAPINFO* block, BITMAPINFO** converted) {
    const BITMAPINFOHEADER& h = block->bmiHeader;
    const std::uint64_t blockBytes = DibBlockBytes(block);
    const HRESULT fits = CheckBlockFits(h, blockBytes, false);
    RETURN_IF_FAILED(fits);
    const std::uint64_t headBytes = sizeof(BITMAPINFOHEADER) + DibTableBytes(h);
    // CheckBlockFits has shown that header and table fit, so this unsigned subtraction cannot
    // wrap.
    const std::uint64_t available = blockBytes - headBytes;
    const std::uint64_t streamBytes =
        h.biSizeImage == 0 ? available : std::min<std::uint64_t>(h.biSizeImage, available);

    const std::uint64_t rowsBytes = DibRowsBytes(h);
    auto* info = static_cast<BITMAPINFO*>(DibAlloc(headBytes + rowsBytes));
    if (info == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(info, block, static_cast<std::size_t>(headBytes));
    BYTE* rows = reinterpret_cast<BYTE*>(info) + headBytes;
    // A stream may stop early or end a line before its last pixel; the pixels it skips keep value
    // 0.
    std::memset(rows, 0, static_cast<std::size_t>(rowsBytes));

    const BYTE* stream = reinterpret_cast<const BYTE*>(block) + headBytes;
    const RleTarget target{rows, static_cast<std::uint32_t>(DibStride(h.biWidth, h.biBitCount)), h.biWidth,
                           h.biHeight};
    // Broken is accepted like Complete, keeping the rows decoded so far.
    const RleOutcome outcome = h.biCompression == BI_RLE8
                                   ? DecodeRle8(stream, static_cast<std::size_t>(streamBytes), target)
                                   : DecodeRle4(stream, static_cast<std::size_t>(streamBytes), target);
    // The delta escape is refused, object unchanged: success with nothing attached would hide the failure.
    if (outcome == RleOutcome::Delta) {
        DibFree(info);
        return E_NOTIMPL;
    }
    // The copied header still names the RLE scheme and its stream size.
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biSizeImage = 0;
    *converted = info;
    return S_OK;
}
