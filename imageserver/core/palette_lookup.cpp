#include "imageserver/core/palette_lookup.h"

#include <algorithm>
#include <cstring>

CPaletteLookup::CPaletteLookup(const PALETTEENTRY* entries, std::uint32_t count)
    : m_count(std::min<std::uint32_t>(count, 256)) {
    std::memset(m_cells, 0, sizeof(m_cells));
    std::memset(m_entries, 0, sizeof(m_entries));
    if (m_count > 0)
        std::memcpy(m_entries, entries, m_count * sizeof(PALETTEENTRY));
}

std::uint32_t CPaletteLookup::Fill(COLORREF clr) {
    Cell& cell = m_cells[CellOf(clr)];
    const std::uint32_t index = NearestPaletteEntry(m_entries, m_count, clr);
    cell.index = static_cast<BYTE>(index);
    cell.valid = 1;
    return index;
}

std::uint32_t NearestPaletteEntry(const PALETTEENTRY* entries, std::uint32_t count, COLORREF clr) {
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    std::uint32_t best = 0;
    int bestDistance = -1;
    for (std::uint32_t k = 0; k < count; ++k) {
        const int dr = entries[k].peRed - r, dg = entries[k].peGreen - g, db = entries[k].peBlue - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = k;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return best;
}
