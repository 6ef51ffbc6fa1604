// The built-in palettes of the 1-, 4- and 8-bit depths, as COLORREF entries.
#pragma once

#include <vector>

#include "platform/types.h"

namespace orv {

// 2 entries (black, white) for depth 1, 16 for depth 4, 256 for depth 8; empty for other depths.
// The 16-entry order gives red the index bit 4, green 2 and blue 1, with 9 to 15 at full intensity;
// the 256-entry order is a 6 x 6 x 6 cube, 20 greys and 20 blacks. Ordered dithering relies on both.
std::vector<COLORREF> StandardPalette(int depth);

}  // namespace orv
