// CSortedPalette: up to 256 palette entries ordered by green, for a nearest-entry search that looks
// only at entries whose green alone is not already farther than the nearest found so far. It finds
// the same entry as a search through all of them: the first (lowest number) at the smallest squared
// red-green-blue distance.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"

class CSortedPalette {
  public:
    // Copies and orders the entries (at most 256 are read).
    CSortedPalette(const PALETTEENTRY* entries, std::uint32_t count);

    // The number of the nearest entry; 0 for an empty palette.
    std::uint32_t Nearest(COLORREF clr) const;

    static constexpr std::uint32_t kLanes = 8;

    // Entries as columns of chunks of kLanes, by rising green; the last chunk is filled up with
    // copies of the greenest entry, which change no answer.
    struct Columns {
        alignas(32) std::int32_t red[256];
        alignas(32) std::int32_t green[256];
        alignas(32) std::int32_t blue[256];
        alignas(32) std::int32_t number[256];
        std::uint8_t chunkOfGreen[256];  // the chunk of the first entry at least as green, or the last
        std::uint32_t chunks;
    };

  private:
    Columns m_columns;
};
