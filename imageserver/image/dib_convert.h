// The conversions AttachDib makes before it adopts a block: the old core header to the 40-byte
// header, and RLE8/RLE4 rows to uncompressed rows. Each builds a new packed block from the process
// allocator and leaves the block handed in alone; the caller frees whichever it does not keep.
#pragma once

#include "platform/bitmap.h"

// From a block that starts with a core header (checked by CheckHeaderKind): a new packed block, or
// E_NOTIMPL for bit counts not held, E_INVALIDARG when the block is too short for its table and
// rows, E_OUTOFMEMORY when no block can be had.
HRESULT ConvertCoreDib(const void* block, BITMAPINFO** converted);

// From a block with a checked 40-byte RLE8 or RLE4 header: a new packed block with compression and
// image size 0. The compressed bytes are the image size of the header, or the rest of the block when
// it is 0 or larger. Undecoded pixels are 0. E_NOTIMPL for a stream that uses the delta escape,
// E_INVALIDARG when the block is too short for its table, E_OUTOFMEMORY when no block can be had.
HRESULT ConvertRleDib(const BITMAPINFO* block, BITMAPINFO** converted);
