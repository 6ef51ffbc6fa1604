// CImagePalette: the palette object of a 1-, 4- or 8-bit image, a logical palette of at most 256
// entries (red, green, blue, flags 0) that mirrors the colour table, with an optional nearest-colour
// cache. Whoever changes the colour table makes a new palette object from it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "imageserver/core/palette_lookup.h"

class CImagePalette {
  public:
    // From the colour table after a header; null for other bit counts, more than 256 entries, or
    // no memory.
    static std::unique_ptr<CImagePalette> FromColorTable(const BITMAPINFOHEADER& header,
                                                         const RGBQUAD* table);
    // From COLORREF values (red in the low byte); null for more than 256 or no memory.
    static std::unique_ptr<CImagePalette> FromColors(const COLORREF* colors, std::uint32_t count);
    // From blue, green, red, x quadruples (the built-in tables); null as above.
    static std::unique_ptr<CImagePalette> FromQuads(const RGBQUAD* quads, std::uint32_t count);

    std::uint32_t Count() const { return static_cast<std::uint32_t>(m_entries.size()); }
    const PALETTEENTRY* Entries() const { return m_entries.data(); }
    COLORREF Color(std::uint32_t k) const {
        return RGB(m_entries[k].peRed, m_entries[k].peGreen, m_entries[k].peBlue);
    }

    // The nearest entry of clr: through the cache when it is built, else by the direct search.
    std::uint32_t NearestIndex(COLORREF clr) {
        return m_pLookup ? m_pLookup->NearestIndex(clr) : NearestPaletteEntry(m_entries.data(), Count(), clr);
    }

    // Builds the cache (false when there is no memory for it) and drops it again.
    bool BuildLookup();
    void DropLookup() { m_pLookup.reset(); }
    bool HasLookup() const { return m_pLookup != nullptr; }

    // Equal when both have the same number of entries, above 0, and every own entry's red, green and
    // blue occur in some entry of the other palette.
    bool SameColors(const CImagePalette& other) const;

  private:
    // A palette of count entries, entry k being entryOf(k); null above 256 entries or without memory.
    template <class EntryOf>
    static std::unique_ptr<CImagePalette> Build(std::uint32_t count, EntryOf entryOf);

    std::vector<PALETTEENTRY> m_entries;
    std::unique_ptr<CPaletteLookup> m_pLookup;
};
