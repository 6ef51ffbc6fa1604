// Conversions between values and colours for the depth of a held image: 1 bit by brightness (white
// for 1; 1 when R + G + B > 382), 4 and 8 bits through the colour table and the nearest palette
// entry, 15 and 16 bits by shifting (5-5-5, 5-6-5; the low bits are not filled), 24 and 32 bits by
// byte order (value 0x00RRGGBB against COLORREF 0x00BBGGRR).
#pragma once

#include "imageserver/core/dib_state.h"

// The colour of value; false (and black) for a palette index outside the colour table.
bool ValueToColor(const CDibState& state, int value, COLORREF* clr);

// The value of clr.
int ColorToValue(CDibState& state, COLORREF clr);
