// The threshold matrices of ordered dithering: the 4 x 4 and 8 x 8 index matrices and their
// companions. Red uses the plain matrix, green the "m" matrix and blue the "t" matrix.
#pragma once

#include <cstdint>

namespace orv {

using DitherMatrix4 = std::uint8_t[4][4];
using DitherMatrix8 = std::uint8_t[8][8];

extern const DitherMatrix4 kBayer4;
extern const DitherMatrix4 kBayer4T;
extern const DitherMatrix4 kBayer4M;
extern const DitherMatrix8 kBayer8;
extern const DitherMatrix8 kBayer8T;
extern const DitherMatrix8 kBayer8M;

}  // namespace orv
