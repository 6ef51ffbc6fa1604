/*
 * Measures a client's block against the size the allocator reports, so that later code can follow
 * the header without leaving the block.
 */
#include "imageserver/image/dib_check.h"

#include <cstring>

#include "imageserver/core/dib_geometry.h"
#include "imageserver/core/dib_memory.h"

HRESULT CheckHeaderKind(const void* block, DibHeaderKind* kind) {
    if (block == nullptr)
        return E_INVALIDARG;
    const std::size_t bytes = DibBlockBytes(block);
    if (bytes < sizeof(DWORD))
        return E_INVALIDARG;
    DWORD headerSize = 0;
    // Only the four size bytes are read here, since the block may be shorter than either header.
    std::memcpy(&headerSize, block, sizeof(headerSize));
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        *kind = DibHeaderKind::Core;
    } else if (headerSize == sizeof(BITMAPINFOHEADER)) {
        *kind = DibHeaderKind::Info;
    } else {
        return E_NOTIMPL;
    }
    // The kind is set even when the block is too short: 20 bytes claiming a 40-byte header give
    // Info and E_INVALIDARG.
    return bytes < headerSize ? E_INVALIDARG : S_OK;
}

HRESULT CheckBlockFits(const BITMAPINFOHEADER& h, std::uint64_t blockBytes, bool rowsInBlock) {
    const std::uint64_t needed =
        sizeof(BITMAPINFOHEADER) + DibTableBytes(h) + (rowsInBlock ? DibRowsBytes(h) : 0);
    if (needed > blockBytes)
        return E_INVALIDARG;
    return DibLimitBytes(h) > kMaxDibBlockBytes ? E_UNEXPECTED : S_OK;
}
