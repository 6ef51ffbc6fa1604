// CPaletteLookup: a nearest-colour cache over 32,768 cells of 15-bit colour. A cell keeps the index
// found for the first colour that fell into it. Built when a conversion or palette operation starts,
// dropped when it ends.
#pragma once

#include <cstdint>

#include "imageserver/core/sorted_palette.h"
#include "platform/bitmap.h"

class CPaletteLookup {
  public:
    // Clears all cells and copies the palette's entries (at most 256 are read), ordered for the search.
    CPaletteLookup(const PALETTEENTRY* entries, std::uint32_t count);

    // The nearest entry (smallest squared red-green-blue distance, first one on a tie), through the
    // cell of the colour.
    std::uint32_t NearestIndex(COLORREF clr) {
        const Cell& cell = m_cells[CellOf(clr)];
        return cell.valid ? cell.index : Fill(clr);
    }

    static constexpr std::uint32_t CellOf(COLORREF clr) {
        return (GetRValue(clr) >> 3) | ((GetGValue(clr) >> 3) << 5) | ((GetBValue(clr) >> 3) << 10);
    }

  private:
    // Searches the entries for clr and stores the answer in its cell.
    std::uint32_t Fill(COLORREF clr);

    struct Cell {
        BYTE index;
        BYTE valid;
    };
    Cell m_cells[32768];
    CSortedPalette m_sorted;
};

// The nearest-entry rule shared by the cache and the uncached query: the first entry of smallest
// squared distance among the first 256 at most. 0 for an empty palette.
std::uint32_t NearestPaletteEntry(const PALETTEENTRY* entries, std::uint32_t count, COLORREF clr);
