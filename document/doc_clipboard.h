// Copying a packed bitmap (header, colour table, rows) to the clipboard. The shell installs the sink
// that hands the bytes to the desktop's clipboard.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/bitmap.h"

// Takes the packed bitmap's bytes; true when the clipboard took them.
using ClipboardSink = std::function<bool(const void* block, std::size_t bytes)>;

// Installs the sink; an empty one means "no clipboard". Returns the previous one.
ClipboardSink SetClipboardSink(ClipboardSink sink);

// The bytes of a packed bitmap: header, colour table (by bit count) and the padded rows.
std::size_t PackedDibSize(const BITMAPINFOHEADER& header);

// False for a null header, without a sink, or when the sink refuses the block.
bool CopyDibToClipboard(const BITMAPINFOHEADER* header);
