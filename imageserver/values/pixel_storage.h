// How a value sits in a stored row, by bit count: 1 bit (leftmost pixel in the most significant
// bit), 4 bits (even pixels in the high nibble), 8, 16 (little-endian word), 24 (blue, green, red:
// B + G x 256 + R x 65536) and 32 bits (little-endian word).
#pragma once

#include "platform/types.h"

// The value of pixel x.
int LoadValue(const BYTE* row, int bitCount, int x);
// Stores value at pixel x, cut to the bit count (1 bit stores 1 for any value that is not 0).
void StoreValue(BYTE* row, int bitCount, int x, int value);
