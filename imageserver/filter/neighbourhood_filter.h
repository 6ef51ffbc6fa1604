// The ten neighbourhood filters on colour rows: each channel of each pixel is replaced by a kernel
// of its 3 x 3 or 5 x 5 neighbourhood, with coordinates outside the picture clamped to its edge.
#pragma once

#include <functional>

#include "platform/types.h"

namespace orv {

enum class FilterKind {
    BlurGauss3,
    BlurMean3,
    BlurGauss5,
    BlurMean5,
    Median3,
    Median5,
    SharpenSoft4,
    SharpenSoft8,
    Sharpen4,
    Sharpen8,
};

// 1 for the 3 x 3 kernels, 2 for the 5 x 5 ones.
int FilterRadius(FilterKind kind);

using ReadFilterLine = std::function<void(int line, COLORREF* colours)>;
using WriteFilterLine = std::function<void(int line, const COLORREF* colours)>;

// Filters a width x height picture in place: every line is read once, top to bottom, and always
// before any line it is a neighbour of has been written, so every result uses unfiltered pixels.
// Throws std::bad_alloc when the row buffers cannot be had.
void FilterPicture(FilterKind kind, int width, int height, const ReadFilterLine& read,
                   const WriteFilterLine& write);

}  // namespace orv
