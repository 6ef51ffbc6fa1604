// The palette computed from a picture's colours: a histogram over colour cells, the most frequent
// cells chosen in one pass, each cell standing for its lowest-corner colour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace orv {

class HistogramPalette {
  public:
    // Target depth 1, 4 or 8: cells of 3 bits per channel for 1 and 4, 5 bits for 8.
    explicit HistogramPalette(int depth);

    void Count(const COLORREF* colours, int count);

    // The chosen cells' colours (last chosen first); for depth 8 followed by the 16 colours of the
    // 4-bit standard palette in reverse order (252 entries in all).
    std::vector<COLORREF> Entries() const;

    int CellBits() const { return m_bits; }
    int Cell(COLORREF c) const;

  private:
    int m_depth;
    int m_bits;
    std::vector<std::uint32_t> m_counts;
};

// Chooses k cells by count in one pass over the cells (see HistogramPalette::Entries); returns them
// in list order, the first chosen first.
std::vector<int> ChooseFrequentCells(const std::vector<std::uint32_t>& counts, int k);

}  // namespace orv
