// Checks of a bitmap handed in by a client, before the server adopts it. A block is only ever read
// within the bytes the allocator gave it (DibBlockBytes), so a header that lies about its table or
// rows is refused instead of followed.
#pragma once

#include <cstdint>

#include "platform/bitmap_geometry.h"

// The 40-byte header itself is checked by CheckInfoHeader (platform/bitmap_geometry.h), the rule
// the picture files share.

// What kind of header a block starts with.
enum class DibHeaderKind { Info, Core };

// The header kind of a block: E_INVALIDARG for a null block or one too short for its header size
// field or header, E_NOTIMPL for header sizes other than 12 and 40.
HRESULT CheckHeaderKind(const void* block, DibHeaderKind* kind);

// Whether a block of blockBytes holds the header, the table and (when rowsInBlock) the uncompressed
// rows: E_INVALIDARG when it does not, E_UNEXPECTED when the packed bitmap would exceed the largest
// block the server holds, else S_OK.
HRESULT CheckBlockFits(const BITMAPINFOHEADER& header, std::uint64_t blockBytes, bool rowsInBlock);
