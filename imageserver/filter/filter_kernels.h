// The per-channel kernels of the neighbourhood filters, each applied to a whole row of bytes at
// once, in blocks of kFilterBlock bytes so that the compiler can use vector instructions. A row
// holds one channel (step 1) or interleaved pixels whose channels lie step bytes apart (step 3 for
// blue, green, red); every byte is filtered with the bytes of the same channel around it.
// rows[i] points at byte 0 of neighbourhood row i (top first) and is readable from index
// -radius x step - kFilterSlack to FilterRowSpan(bytes) - 1 + kFilterSlack; out receives
// FilterRowSpan(bytes) results (the low 8 bits of each kernel value), of which the first bytes count.
#pragma once

#include <cstdint>

#include "imageserver/filter/neighbourhood_filter.h"

namespace orv {

inline constexpr int kFilterBlock = 256;
inline constexpr int kFilterSlack = 32;

// bytes rounded up to whole blocks.
constexpr int FilterRowSpan(int bytes) {
    return (bytes + kFilterBlock - 1) / kFilterBlock * kFilterBlock;
}

using FilterRowKernel = void (*)(const std::uint8_t* const* rows, std::uint8_t* out, int bytes);

// step is 1, 3 or 4.
FilterRowKernel KernelOf(FilterKind kind, int step);

}  // namespace orv
