#include "document/palette_dither.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::size_t kCacheSlots = std::size_t{1} << 16;

std::uint32_t KeyOf(std::int32_t r, std::int32_t g, std::int32_t b) {
    return (static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
            static_cast<std::uint32_t>(b) << 16) +
           1;
}

std::size_t SlotOf(std::uint32_t key) {
    return ((key * 2654435761u) >> 16) & (kCacheSlots - 1);
}

}  // namespace

CPaletteDither::CPaletteDither(std::vector<COLORREF> palette)
    : m_palette(std::move(palette)), m_keys(kCacheSlots), m_entries(kCacheSlots) {
    for (const COLORREF c : m_palette)
        m_colours.push_back(Lanes{GetRValue(c), GetGValue(c), GetBValue(c), 0});
}

BYTE CPaletteDither::Nearest(Lanes colour) {
    const std::uint32_t key = KeyOf(colour[0], colour[1], colour[2]);
    std::size_t slot = SlotOf(key);
    while (m_keys[slot] != 0) {
        if (m_keys[slot] == key)
            return m_entries[slot];
        slot = (slot + 1) & (kCacheSlots - 1);
    }
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    BYTE index = 0;
    for (std::size_t i = 0; i < m_colours.size(); ++i) {
        const Lanes d = colour - m_colours[i];
        const std::int64_t distance =
            std::int64_t{d[0]} * d[0] + std::int64_t{d[1]} * d[1] + std::int64_t{d[2]} * d[2];
        if (distance < best) {
            best = distance;
            index = static_cast<BYTE>(i);
        }
    }
    // A cache three quarters full starts again, so that a free slot is always near.
    if (++m_used > kCacheSlots / 4 * 3) {
        std::fill(m_keys.begin(), m_keys.end(), 0u);
        m_used = 1;
        slot = SlotOf(key);
    }
    m_keys[slot] = key;
    m_entries[slot] = index;
    return index;
}

// One line: each pixel takes the carry of the pixel before and the error left below it, goes to its
// nearest entry, and hands its error on: h = e >> 1; 7h >> 3 to the next pixel, 5h >> 3 below it,
// the rest of h below the pixel before and below the pixel after (below: the next line up).
void CPaletteDither::DitherLine(const BYTE* pixels, BYTE* out) {
    const Lanes zero = {0, 0, 0, 0}, full = {255, 255, 255, 0};
    Lanes carry = zero, keptBelowNext = zero;
    Lanes last = {-1, -1, -1, -1};
    BYTE lastIndex = 0;
    Lanes* below = m_errors.data() + 1;  // below[-1] takes what goes past the left end
    for (LONG x = 0; x < m_width; ++x, pixels += 3) {
        const Lanes colour = {pixels[2], pixels[1], pixels[0], 0};
        Lanes acc = colour + carry + below[x];
        acc = acc < zero ? zero : acc;
        acc = acc > full ? full : acc;
        const Lanes same = acc == last;
        if (!(same[0] && same[1] && same[2])) {
            last = acc;
            lastIndex = Nearest(acc);
        }
        out[x] = lastIndex;
        const Lanes h = (acc - m_colours[lastIndex]) >> 1;
        const Lanes right = (7 * h) >> 3, down = (5 * h) >> 3;
        below[x] = down + keptBelowNext;
        below[x - 1] += h - down;
        keptBelowNext = h - right;
        carry = right;
    }
}

const BYTE* CPaletteDither::Frame(const FrameRows& frame) {
    const std::size_t rowBytes = static_cast<std::size_t>(frame.width) * 3;
    const std::size_t width = static_cast<std::size_t>(frame.width);
    LONG from = 0;  // the first line that differs from the frame before
    if (m_indices.empty()) {
        m_width = frame.width;
        m_height = frame.height;
        m_before.resize(rowBytes * static_cast<std::size_t>(frame.height));
        m_indices.resize(width * static_cast<std::size_t>(frame.height));
        m_errors.resize(width + 1);
        m_kept.resize((width + 1) * static_cast<std::size_t>((frame.height + kKeptEvery - 1) / kKeptEvery));
    } else {
        while (from < m_height &&
               std::memcmp(m_before.data() + static_cast<std::size_t>(from) * rowBytes,
                           frame.bits + static_cast<std::size_t>(from) * frame.stride, rowBytes) == 0)
            ++from;
        if (from == m_height)
            return m_indices.data();
        from -= from % kKeptEvery;
    }
    const Lanes zero = {0, 0, 0, 0};
    if (from == 0)
        std::fill(m_errors.begin(), m_errors.end(), zero);
    else
        std::copy_n(m_kept.begin() + static_cast<std::ptrdiff_t>((width + 1) * (from / kKeptEvery)),
                    width + 1, m_errors.begin());
    for (LONG row = from; row < m_height; ++row) {  // stored rows: the bottom line first
        if (row % kKeptEvery == 0)
            std::copy(m_errors.begin(), m_errors.end(),
                      m_kept.begin() + static_cast<std::ptrdiff_t>((width + 1) * (row / kKeptEvery)));
        const BYTE* pixels = frame.bits + static_cast<std::size_t>(row) * frame.stride;
        std::memcpy(m_before.data() + static_cast<std::size_t>(row) * rowBytes, pixels, rowBytes);
        DitherLine(pixels, m_indices.data() + static_cast<std::size_t>(row) * width);
    }
    return m_indices.data();
}
