// The per-channel kernels of the neighbourhood filters, each applied to a whole row at once.
// rows[i] points at pixel 0 of neighbourhood row i (top first) and is readable from index
// -radius to width - 1 + radius; out receives width results (the low 8 bits of each kernel value).
#pragma once

#include <cstdint>

#include "imageserver/filter/neighbourhood_filter.h"

namespace orv {

using FilterRowKernel = void (*)(const std::uint8_t* const* rows, std::uint8_t* out, int width);

FilterRowKernel KernelOf(FilterKind kind);

}  // namespace orv
