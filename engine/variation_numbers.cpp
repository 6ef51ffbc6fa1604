#include "engine/variation_numbers.h"

#include <algorithm>

namespace {

// floor(x * total / 2^64); total stays below 2^48, so the product fits 128 bits.
std::uint64_t Scaled(std::uint64_t x, std::uint64_t total) {
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * total) >> 64);
}

}  // namespace

CWeightedPick::CWeightedPick(const std::vector<CAlternative>& alternatives) {
    std::uint64_t sum = 0;
    for (const CAlternative& alternative : alternatives) {
        sum += alternative.weight;
        m_ends.push_back(sum);
    }
    if (m_ends.size() < 2)
        return;  // every number picks the first
    // Numbers with the same top byte scale to neighbouring values: where the lowest and the highest
    // of them pick the same alternative, every one between does. Both rise with the top byte, so the
    // alternatives they pick are found by walking the ends once.
    std::size_t first = 0, last = 0;
    for (std::uint64_t top = 0; top < 256; ++top) {
        const std::uint64_t low = top << 56;
        const std::uint64_t high = low | ((std::uint64_t{1} << 56) - 1);
        const std::uint64_t tLow = Scaled(low, sum), tHigh = Scaled(high, sum);
        while (m_ends[first] <= tLow) ++first;
        while (m_ends[last] <= tHigh) ++last;
        m_byTopByte[top] = first == last ? static_cast<std::uint8_t>(first) : kStraddles;
    }
}

std::size_t CWeightedPick::IndexOf(std::uint64_t t) const {
    return static_cast<std::size_t>(std::upper_bound(m_ends.begin(), m_ends.end(), t) - m_ends.begin());
}

std::size_t CWeightedPick::Search(std::uint64_t x) const {
    return IndexOf(Scaled(x, m_ends.back()));
}
