#include "imageserver/core/palette_lookup.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "support/processor_features.h"

CPaletteLookup::CPaletteLookup(const PALETTEENTRY* entries, std::uint32_t count) : m_sorted(entries, count) {
    std::memset(m_cells, 0, sizeof(m_cells));
}

std::uint32_t CPaletteLookup::Fill(COLORREF clr) {
    Cell& cell = m_cells[CellOf(clr)];
    const std::uint32_t index = m_sorted.Nearest(clr);
    cell.index = static_cast<BYTE>(index);
    cell.valid = 1;
    return index;
}

// Eight entries at a time in 32-bit lanes, each entry as one key: its squared distance above its
// number (a distance takes at most 18 bits, a number 8). The smallest key is the first entry at the
// smallest distance, the entry a search entry by entry finds; each lane keeps its smallest key, and
// the lanes are joined at the end.
namespace {

using Lanes = std::int32_t __attribute__((vector_size(32)));
constexpr std::uint32_t kLanes = 8;

inline std::uint32_t NearestEntry(const PALETTEENTRY* entries, std::uint32_t count, COLORREF clr) {
    if (count == 0)
        return 0;
    const Lanes r = Lanes{} + GetRValue(clr), g = Lanes{} + GetGValue(clr), b = Lanes{} + GetBValue(clr);
    Lanes best = Lanes{} + INT32_MAX, entry;
    for (std::uint32_t k = 0; k < kLanes; ++k) entry[k] = static_cast<std::int32_t>(k);
    const auto take = [&](const PALETTEENTRY* eight) {
        Lanes words;  // entries as words, red in the low byte
        std::memcpy(&words, eight, sizeof(words));
        const Lanes dr = (words & 0xFF) - r, dg = ((words >> 8) & 0xFF) - g, db = ((words >> 16) & 0xFF) - b;
        const Lanes key = (dr * dr + dg * dg + db * db) << 8 | entry;
        best = key < best ? key : best;
        entry += static_cast<std::int32_t>(kLanes);
    };
    std::uint32_t base = 0;
    for (; base + kLanes <= count; base += kLanes) take(entries + base);
    if (base < count) {
        // A short last chunk repeats its last entry, which has a smaller number at the same distance.
        PALETTEENTRY last[kLanes];
        std::fill(last, last + kLanes, entries[count - 1]);
        std::copy(entries + base, entries + count, last);
        take(last);
    }
    std::int32_t lanes[kLanes];
    std::memcpy(lanes, &best, sizeof(lanes));
    const std::int32_t nearest = *std::min_element(lanes, lanes + kLanes);
    return static_cast<std::uint32_t>(nearest & 0xFF);
}

// The same compiled for AVX2, where each step on eight lanes is one instruction.
__attribute__((target("avx2"), flatten)) std::uint32_t NearestEntryAvx2(const PALETTEENTRY* entries,
                                                                        std::uint32_t count, COLORREF clr) {
    return NearestEntry(entries, count, clr);
}

}  // namespace

std::uint32_t NearestPaletteEntry(const PALETTEENTRY* entries, std::uint32_t count, COLORREF clr) {
    const bool avx2 = ProcessorHasAvx2();
    count = std::min<std::uint32_t>(count, 256);
    return avx2 ? NearestEntryAvx2(entries, count, clr) : NearestEntry(entries, count, clr);
}
