// The smooth resize on colour rows: each channel separately, in integers, bilinear where the
// picture grows and averaging groups of source pixels where it shrinks.
#pragma once

#include <functional>

#include "platform/types.h"

namespace orv {

using ReadColourLine = std::function<void(int line, COLORREF* colours)>;
using WriteColourLine = std::function<void(int line, const COLORREF* colours)>;

// Reads each source line (srcW colours) at most once, top to bottom, and writes every result line
// (dstW colours) once. Sizes are at least 1. Throws std::bad_alloc when its buffers cannot be had.
void SmoothResize(int srcW, int srcH, int dstW, int dstH, const ReadColourLine& read,
                  const WriteColourLine& write);

}  // namespace orv
