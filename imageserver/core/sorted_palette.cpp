#include "imageserver/core/sorted_palette.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

#include "support/processor_features.h"

CSortedPalette::CSortedPalette(const PALETTEENTRY* entries, std::uint32_t count) {
    Columns& c = m_columns;
    count = std::min<std::uint32_t>(count, 256);
    c.chunks = (count + kLanes - 1) / kLanes;
    // Numbers by green, counted into place (equal greens keep their order).
    std::uint32_t start[257] = {};
    for (std::uint32_t n = 0; n < count; ++n) ++start[entries[n].peGreen + 1];
    std::partial_sum(start, start + 257, start);
    std::uint32_t order[256];
    for (std::uint32_t n = 0; n < count; ++n) order[start[entries[n].peGreen]++] = n;
    for (std::uint32_t k = 0; k < c.chunks * kLanes; ++k) {
        const std::uint32_t n = order[std::min(k, count - 1)];
        c.red[k] = entries[n].peRed;
        c.green[k] = entries[n].peGreen;
        c.blue[k] = entries[n].peBlue;
        c.number[k] = static_cast<std::int32_t>(n);
    }
    std::uint32_t k = 0;
    for (int green = 0; green < 256; ++green) {
        while (k < count && c.green[k] < green) ++k;
        c.chunkOfGreen[green] =
            static_cast<std::uint8_t>(std::min(k / kLanes, c.chunks > 0 ? c.chunks - 1 : 0));
    }
}

// Each entry is taken as one key, its squared distance above its number (a distance takes at most
// 18 bits, a number 8), so the smallest key is the first entry at the smallest distance whatever the
// order of the visit. Chunks are visited from the colour's green upwards, then downwards, each run
// ending at the first chunk whose green alone is farther than the smallest distance so far.
namespace {

using Lanes = std::int32_t __attribute__((vector_size(32)));
using Half = std::int32_t __attribute__((vector_size(16)));
using Pair = std::int32_t __attribute__((vector_size(8)));
constexpr std::uint32_t kLanes = CSortedPalette::kLanes;

inline std::uint32_t NearestIn(const CSortedPalette::Columns& c, COLORREF clr) {
    if (c.chunks == 0)
        return 0;
    const int red = GetRValue(clr), green = GetGValue(clr), blue = GetBValue(clr);
    const Lanes r = Lanes{} + red, g = Lanes{} + green, b = Lanes{} + blue;
    std::int32_t best = INT32_MAX;
    const auto visit = [&](std::uint32_t chunk) {
        Lanes cr, cg, cb, cn;
        std::memcpy(&cr, c.red + chunk * kLanes, sizeof(Lanes));
        std::memcpy(&cg, c.green + chunk * kLanes, sizeof(Lanes));
        std::memcpy(&cb, c.blue + chunk * kLanes, sizeof(Lanes));
        std::memcpy(&cn, c.number + chunk * kLanes, sizeof(Lanes));
        const Lanes dr = cr - r, dg = cg - g, db = cb - b;
        const Lanes key = (dr * dr + dg * dg + db * db) << 8 | cn;
        // The smallest of the eight by halves: four, two, one.
        Half low, high;
        std::memcpy(&low, &key, sizeof(Half));
        std::memcpy(&high, reinterpret_cast<const char*>(&key) + sizeof(Half), sizeof(Half));
        const Half four = low < high ? low : high;
        Pair first, second;
        std::memcpy(&first, &four, sizeof(Pair));
        std::memcpy(&second, reinterpret_cast<const char*>(&four) + sizeof(Pair), sizeof(Pair));
        const Pair two = first < second ? first : second;
        best = std::min({best, two[0], two[1]});
    };
    const auto beyond = [&](int greenGap) { return greenGap > 0 && (greenGap * greenGap) > (best >> 8); };
    const std::uint32_t start = c.chunkOfGreen[green];
    for (std::uint32_t chunk = start; chunk < c.chunks && !beyond(c.green[chunk * kLanes] - green); ++chunk)
        visit(chunk);
    for (std::uint32_t chunk = start; chunk-- > 0 && !beyond(green - c.green[chunk * kLanes + kLanes - 1]);)
        visit(chunk);
    return static_cast<std::uint32_t>(best & 0xFF);
}

// The same compiled for AVX2, where each step on eight lanes is one instruction.
__attribute__((target("avx2"), flatten)) std::uint32_t NearestInAvx2(const CSortedPalette::Columns& c,
                                                                     COLORREF clr) {
    return NearestIn(c, clr);
}

}  // namespace

std::uint32_t CSortedPalette::Nearest(COLORREF clr) const {
    return ProcessorHasAvx2() ? NearestInAvx2(m_columns, clr) : NearestIn(m_columns, clr);
}
