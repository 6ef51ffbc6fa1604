// The two steps of the 24-bit smooth grow on whole lines, with 256-bit vector instructions where
// the processor has them. Both give exactly the integers of the plain loops in smooth_stored.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

// Where each run of 8 result bytes of a line takes its source bytes: one 16-byte window of the
// source line, a shuffle that sets each result byte's left and right source byte side by side,
// and the weights (DX - fx, fx) of those pairs.
class CGrowColumns {
  public:
    // column[k] and frac[k] (out of dx) of every result pixel k; empty (Chunks() 0) where the
    // weights do not fit 16 bits or the processor lacks the instructions.
    CGrowColumns(const std::vector<int>& column, const std::vector<int>& frac, int dx);

    std::size_t Chunks() const { return m_base.size(); }
    std::uint32_t Base(std::size_t chunk) const { return m_base[chunk]; }
    const std::uint8_t* Shuffle(std::size_t chunk) const { return m_shuffle.data() + 16 * chunk; }
    const std::int16_t* Weights(std::size_t chunk) const { return m_weights.data() + 16 * chunk; }

  private:
    std::vector<std::uint32_t> m_base;
    std::vector<std::uint8_t> m_shuffle;
    std::vector<std::int16_t> m_weights;
};

// Source bytes a source line's window may reach past its last pixel's neighbour.
constexpr std::size_t kGrowWindowSlack = 16;

// out[i] = (DX - fx) x left + fx x right for the first 8 x columns.Chunks() result bytes i of the
// line at `padded` (3 zero bytes and kGrowWindowSlack more after its last pixel).
void GrowAcrossWide(const BYTE* padded, const CGrowColumns& columns, std::int32_t* out);

// to[i] = int(wa x up[i] + wb x down[i] + 2^-30) in doubles for the first bytes of the line;
// returns how many it wrote (0 without the instructions), the rest being left to the caller.
std::size_t MixLinesWide(const std::int32_t* up, const std::int32_t* down, double wa, double wb, BYTE* to,
                         std::size_t count);
