// A packed bitmap as the bytes of a .bmp file: the 14-byte file header, then the packed block with
// zero row padding.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"

// The size in bytes of a packed block (header, masks, colour table, rows); nothing when the header does
// not describe a block this program could have made.
std::optional<std::size_t> PackedBitmapSize(const BITMAPINFOHEADER& header);

// A .bmp file as its two parts: the file header, and the packed block itself (not copied, valid as
// long as the block is), or a copy of it when its row padding had to be cleared.
struct BmpFileParts {
    std::array<char, sizeof(BITMAPFILEHEADER)> header;
    std::string_view block;
    std::shared_ptr<const std::string> copy;  // what block shows when it is not the packed block
};

// The parts of the file; nothing for a block whose size cannot be worked out or that a .bmp file
// cannot hold.
std::optional<BmpFileParts> BmpFilePartsOf(const BITMAPINFO* packed);

// The file's bytes in one string; nothing where BmpFilePartsOf gives nothing.
std::optional<std::string> EncodeBmpFile(const BITMAPINFO* packed);
