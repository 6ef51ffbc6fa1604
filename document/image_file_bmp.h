// A packed bitmap as the bytes of a .bmp file: the 14-byte file header, then the packed block.
#pragma once

#include <optional>
#include <string>

#include "platform/bitmap.h"

// The size in bytes of a packed block (header, masks, colour table, rows); nothing when the header does
// not describe a block this program could have made.
std::optional<std::size_t> PackedBitmapSize(const BITMAPINFOHEADER& header);

// The file's bytes; nothing for a block whose size cannot be worked out.
std::optional<std::string> EncodeBmpFile(const BITMAPINFO* packed);
