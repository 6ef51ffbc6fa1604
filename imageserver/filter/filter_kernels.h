// The per-channel kernels of the neighbourhood filters, each applied to a whole row at once, in
// blocks of kFilterBlock pixels so that the compiler can use vector instructions.
// rows[i] points at pixel 0 of neighbourhood row i (top first) and is readable from index -radius
// to FilterRowSpan(width) - 1 + kFilterSlack; out receives FilterRowSpan(width) results (the low 8
// bits of each kernel value), of which the first width count.
#pragma once

#include <cstdint>

#include "imageserver/filter/neighbourhood_filter.h"

namespace orv {

inline constexpr int kFilterBlock = 64;
inline constexpr int kFilterSlack = 32;

// width rounded up to whole blocks.
constexpr int FilterRowSpan(int width) {
    return (width + kFilterBlock - 1) / kFilterBlock * kFilterBlock;
}

using FilterRowKernel = void (*)(const std::uint8_t* const* rows, std::uint8_t* out, int width);

FilterRowKernel KernelOf(FilterKind kind);

}  // namespace orv
