// One packed block (header, colour table, rows) copied from an image's bitmap, wherever its rows are.
#pragma once

#include "platform/bitmap.h"

class CDibState;

// A new block from the server's allocator holding a copy of state's header, table and rows, or null
// when no block can be had. state must hold an image.
BITMAPINFO* NewPackedCopy(const CDibState& state);
