// Resizes of 24-bit pictures straight between the stored rows of two images, giving the pixels the
// colour-row resizes give (a 24-bit pixel's colour is its three bytes).
#pragma once

#include "imageserver/scale/resize_mapping.h"

class CDibState;

// True when both images hold 24-bit pictures.
bool BothStored24(const CDibState& src, const CDibState& dst);

// The nearest-pixel resize by map; result lines that take the same source line as the line below
// them are copies of it.
void ResizeNearestStored(const CDibState& src, const CDibState& dst, const orv::ResizeMapping& map);
