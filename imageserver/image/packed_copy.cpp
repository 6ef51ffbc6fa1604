/*
 * Joins a bitmap's parts into one new block, which the caller owns.
 */
#include "imageserver/image/packed_copy.h"

#include <cstring>

#include "imageserver/core/dib_memory.h"
#include "imageserver/core/dib_state.h"

BITMAPINFO* NewPackedCopy(const CDibState& state) {
    const std::uint64_t headBytes = sizeof(BITMAPINFOHEADER) + DibTableBytes(state.Header());
    const std::uint64_t rowsBytes = DibRowsBytes(state.Header());
    auto* block = static_cast<BITMAPINFO*>(DibAlloc(headBytes + rowsBytes));
    if (block == nullptr)
        return nullptr;
    std::memcpy(block, state.Info(), static_cast<std::size_t>(headBytes));
    // The rows get their own copy because they may lie in another block; they always land directly
    // after the table, at headBytes.
    std::memcpy(reinterpret_cast<BYTE*>(block) + headBytes, state.Rows(),
                static_cast<std::size_t>(rowsBytes));
    return block;
}
