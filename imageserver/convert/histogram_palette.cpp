/*
 * Reduces a picture's colours to a palette by counting them in coarse colour cells and keeping the
 * fullest cells. Count adds pixels to the histogram that Entries later reads, so the whole picture
 * has to be counted before Entries is called. Entries leaves the choice to ChooseFrequentCells and
 * undoes the packing done by Cell.
 */
#include "imageserver/convert/histogram_palette.h"

#include <algorithm>
#include <limits>

#include "imageserver/convert/standard_palettes.h"

namespace orv {

// The member order matters here, as m_counts takes its size from m_bits: 512 cells for 3 bits,
// 32768 for 5.
HistogramPalette::HistogramPalette(int depth)
    : m_depth(depth), m_bits(depth == 8 ? 5 : 3), m_counts(std::size_t{1} << (3 * m_bits), 0) {}

// Packs the top m_bits of each channel side by side, red highest. With 5 bits RGB(200, 100, 50)
// gives 25, 12 and 6, so cell 25990, which Entries turns back into RGB(200, 96, 48).
int HistogramPalette::Cell(COLORREF c) const {
    const int shift = 8 - m_bits;
    const int r = static_cast<int>(c & 0xFF) >> shift;
    const int g = static_cast<int>((c >> 8) & 0xFF) >> shift;
    const int b = static_cast<int>((c >> 16) & 0xFF) >> shift;
    return r << (2 * m_bits) | g << m_bits | b;
}

void HistogramPalette::Count(const COLORREF* colours, int count) {
    for (int i = 0; i < count; ++i) ++m_counts[static_cast<std::size_t>(Cell(colours[i]))];
}

std::vector<int> ChooseFrequentCells(const std::vector<std::uint32_t>& counts, int k) {
    std::vector<int> list;
    list.reserve(static_cast<std::size_t>(k) + 1);
    std::uint32_t bound = std::numeric_limits<std::uint32_t>::max();
    for (int j = 0; j < static_cast<int>(counts.size()); ++j) {
        const std::uint32_t c = counts[static_cast<std::size_t>(j)];
        // The first k cells enter whatever their count, even 0, so a picture with few colours
        // still yields k cells.
        if (static_cast<int>(list.size()) < k) {
            list.push_back(j);
            bound = std::min(bound, c);
        } else if (c > bound) {
            // The newcomer joins before the smallest is sought, so it may itself leave at once:
            // with k = 2 and counts 5, 1, 3, 2, cell 2 replaces cell 1, then cell 3 enters and is
            // dropped.
            list.push_back(j);
            // The first cell (lowest list position) with the smallest count leaves.
            auto smallest = std::min_element(list.begin(), list.end(), [&](int a, int b) {
                return counts[static_cast<std::size_t>(a)] < counts[static_cast<std::size_t>(b)];
            });
            bound = counts[static_cast<std::size_t>(*smallest)];
            list.erase(smallest);
        }
    }
    return list;
}

std::vector<COLORREF> HistogramPalette::Entries() const {
    const int k = m_depth == 8 ? 236 : (1 << m_depth);
    const std::vector<int> cells = ChooseFrequentCells(m_counts, k);
    const int shift = 8 - m_bits;
    const int mask = (1 << m_bits) - 1;
    std::vector<COLORREF> entries;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        const int cell = *it;
        entries.push_back(RGB(static_cast<BYTE>(((cell >> (2 * m_bits)) & mask) << shift),
                              static_cast<BYTE>(((cell >> m_bits) & mask) << shift),
                              static_cast<BYTE>((cell & mask) << shift)));
    }
    if (m_depth == 8) {
        const std::vector<COLORREF> sixteen = StandardPalette(4);
        entries.insert(entries.end(), sixteen.rbegin(), sixteen.rend());
    }
    return entries;
}

}  // namespace orv
