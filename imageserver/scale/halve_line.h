// One result line of a 24-bit shrink by 2 x 2: smooth, where each channel of result pixel k is
// ((a0 + a1) div 2 + (b0 + b1) div 2) div 2 over source pixels 2k and 2k + 1 of lines a and b, or
// nearest, where result pixel k is source pixel 2k.
#pragma once

#include <cstddef>

#include "platform/types.h"

// Writes the first `pixels` result pixels from lines a and b (each 2 x pixels source pixels wide)
// with 256-bit vector instructions; returns how many it wrote (0 on processors without them), so
// that the caller finishes the line. Never reads or writes outside the given lines. The next pair of
// lines to be halved, when given, is fetched into the cache meanwhile.
std::size_t HalveLineWide(const BYTE* a, const BYTE* b, BYTE* to, std::size_t pixels,
                          const BYTE* nextA = nullptr, const BYTE* nextB = nullptr);

// Writes the first `pixels` result pixels as source pixels 0, 2, 4, ... of `from`, a line of
// `sourcePixels` pixels, with 256-bit vector instructions; returns how many it wrote (0 on processors
// without them), so that the caller finishes the line. Never reads or writes outside the given lines.
// The next line to be picked from, when given, is fetched into the cache meanwhile.
std::size_t PickEverySecondPixelWide(const BYTE* from, BYTE* to, std::size_t pixels, std::size_t sourcePixels,
                                     const BYTE* next = nullptr);
