// One result line of the 24-bit shrink by 2 x 2: each channel of result pixel k is
// ((a0 + a1) div 2 + (b0 + b1) div 2) div 2 over source pixels 2k and 2k + 1 of lines a and b.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Writes the first `pixels` result pixels from lines a and b (each 2 x pixels source pixels wide)
// with 256-bit vector instructions; returns how many it wrote (0 on processors without them), so
// that the caller finishes the line. Never reads or writes outside the given lines.
std::size_t HalveLineWide(const BYTE* a, const BYTE* b, BYTE* to, std::size_t pixels);
