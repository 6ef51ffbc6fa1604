// The bytes after the last pixel of each stored row: a block handed to a file or to the clipboard
// carries them as zeros, so the same picture gives the same bytes on every machine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

// The packed block of `bytes` bytes with zero row padding: the block itself when its padding is
// zero already (or it holds no uncompressed rows), else a copy of it in `copy` with the padding
// cleared.
std::string_view WithZeroRowPadding(const BITMAPINFO* packed, std::size_t bytes, std::string& copy);
