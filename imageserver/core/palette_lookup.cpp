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

// The entries are taken a chunk at a time: all distances of a chunk first, in a loop of a fixed
// length without a branch, which the compiler turns into vector instructions, then the first entry
// at the chunk's smallest. A later chunk counts only when it comes strictly closer, and an exact match
// ends the search, so the entry is the one a search entry by entry finds.
namespace {

std::uint32_t NearestEntry(const PALETTEENTRY* entries, std::uint32_t count, COLORREF clr) {
    constexpr std::uint32_t kChunk = 64;
    const int r = GetRValue(clr), g = GetGValue(clr), b = GetBValue(clr);
    std::uint32_t best = 0;
    int bestDistance = -1;
    for (std::uint32_t base = 0; base < count && bestDistance != 0; base += kChunk) {
        const std::uint32_t n = std::min(kChunk, count - base);
        // Entries as words (red in the low byte); the chunk's unused places repeat its last entry,
        // which can never be the first at the smallest distance.
        std::uint32_t words[kChunk];
        std::memcpy(words, entries + base, n * sizeof(PALETTEENTRY));
        std::fill(words + n, words + kChunk, words[n - 1]);
        int distances[kChunk];
        for (std::uint32_t k = 0; k < kChunk; ++k) {
            const int dr = static_cast<int>(words[k] & 0xFF) - r;
            const int dg = static_cast<int>((words[k] >> 8) & 0xFF) - g;
            const int db = static_cast<int>((words[k] >> 16) & 0xFF) - b;
            distances[k] = dr * dr + dg * dg + db * db;
        }
        int nearest = distances[0];
        for (std::uint32_t k = 1; k < kChunk; ++k) nearest = std::min(nearest, distances[k]);
        if (bestDistance >= 0 && nearest >= bestDistance)
            continue;
        std::uint32_t k = 0;
        while (distances[k] != nearest) ++k;
        best = base + k;
        bestDistance = nearest;
    }
    return best;
}

// The same compiled for AVX2 as a whole, where the products and minima of eight distances are one
// instruction each.
__attribute__((target("avx2"), flatten)) std::uint32_t NearestEntryAvx2(const PALETTEENTRY* entries,
                                                                        std::uint32_t count, COLORREF clr) {
    return NearestEntry(entries, count, clr);
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

}  // namespace

std::uint32_t NearestPaletteEntry(const PALETTEENTRY* entries, std::uint32_t count, COLORREF clr) {
    static const bool avx2 = HasAvx2();
    return avx2 ? NearestEntryAvx2(entries, count, clr) : NearestEntry(entries, count, clr);
}
