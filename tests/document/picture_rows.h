// The pixel rows of a document's picture, to compare two pictures exactly.
#pragma once

#include <cstddef>
#include <vector>

#include "imageserver/interfaces/i_image.h"

inline std::vector<BYTE> PictureRows(IImage* image) {
    BYTE* bits = nullptr;
    SIZE size{};
    if (!image || FAILED(image->GetBits(&bits)) || FAILED(image->GetSize(&size)))
        return {};
    const std::size_t stride = (static_cast<std::size_t>(size.cx) * 3 + 3) / 4 * 4;
    return std::vector<BYTE>(bits, bits + stride * static_cast<std::size_t>(size.cy));
}
