#include "document/colour_census.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

COLORREF PixelColour(const BYTE* p) {
    return RGB(p[2], p[1], p[0]);
}

struct Counted {
    std::array<int, 3> channel;  // red, green, blue
    std::uint64_t count;
};

// Colours that differ by no more than this in every channel look the same: a box of them is not cut,
// so that entries go where differences are seen, and an entry this near a more frequent one is left
// out. A picture's large areas of one colour (the background) then have no neighbour in the palette
// that the small errors the dithering carries through them would pick (its rounding keeps errors of
// -1 or -2 going for ever), so they stay that one colour.
constexpr int kAlike = 4;

bool Alike(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= kAlike &&
           std::abs(GetGValue(a) - GetGValue(b)) <= kAlike && std::abs(GetBValue(a) - GetBValue(b)) <= kAlike;
}

// One box of the cut: colours[first, last) of the list.
struct Box {
    std::size_t first;
    std::size_t last;
    double spread[3];  // each channel's sum of count x squared distance from the box's mean
    double total;      // the sum of the three; 0 for a box that is not cut
};

Box Measure(const std::vector<Counted>& colours, std::size_t first, std::size_t last) {
    Box box{first, last, {0, 0, 0}, 0};
    double weight = 0, sum[3] = {0, 0, 0}, squares[3] = {0, 0, 0};
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (std::size_t i = first; i < last; ++i) {
        const double n = static_cast<double>(colours[i].count);
        weight += n;
        for (int c = 0; c < 3; ++c) {
            sum[c] += n * colours[i].channel[c];
            squares[c] += n * colours[i].channel[c] * colours[i].channel[c];
            low[c] = std::min(low[c], colours[i].channel[c]);
            high[c] = std::max(high[c], colours[i].channel[c]);
        }
    }
    bool seen = false;
    for (int c = 0; c < 3; ++c) {
        box.spread[c] = weight > 0 ? squares[c] - sum[c] * sum[c] / weight : 0;
        seen = seen || high[c] - low[c] > kAlike;
    }
    if (seen)
        box.total = box.spread[0] + box.spread[1] + box.spread[2];
    return box;
}

// Splits the box along its widest channel where half of its count lies on either side; false for a
// box of one colour.
bool Split(std::vector<Counted>& colours, const Box& box, std::size_t& middle) {
    if (box.last - box.first < 2)
        return false;
    const int c = static_cast<int>(std::max_element(box.spread, box.spread + 3) - box.spread);
    const auto begin = colours.begin() + static_cast<std::ptrdiff_t>(box.first);
    const auto end = colours.begin() + static_cast<std::ptrdiff_t>(box.last);
    std::sort(begin, end, [c](const Counted& a, const Counted& b) { return a.channel[c] < b.channel[c]; });
    std::uint64_t total = 0;
    for (auto it = begin; it != end; ++it) total += it->count;
    std::uint64_t below = 0;
    auto it = begin;
    while (std::next(it) != end && 2 * (below + it->count) <= total) below += (it++)->count;
    // At least one colour on either side.
    middle = std::clamp<std::size_t>(box.first + static_cast<std::size_t>(it - begin), box.first + 1,
                                     box.last - 1);
    return true;
}

COLORREF Representative(const std::vector<Counted>& colours, const Box& box) {
    std::uint64_t total = 0;
    const Counted* most = &colours[box.first];
    double sum[3] = {0, 0, 0};
    for (std::size_t i = box.first; i < box.last; ++i) {
        total += colours[i].count;
        if (colours[i].count > most->count)
            most = &colours[i];
        for (int c = 0; c < 3; ++c) sum[c] += static_cast<double>(colours[i].count) * colours[i].channel[c];
    }
    if (2 * most->count >= total)
        return RGB(most->channel[0], most->channel[1], most->channel[2]);
    const auto mean = [&](int c) {
        return static_cast<BYTE>(std::lround(sum[c] / static_cast<double>(total)));
    };
    return RGB(mean(0), mean(1), mean(2));
}

}  // namespace

void CColourCensus::CountFrame(const FrameRows& frame) {
    for (LONG y = 0; y < frame.height; ++y) {
        const BYTE* line = frame.Line(y);
        LONG x = 0;
        while (x < frame.width) {
            const COLORREF colour = PixelColour(line + 3 * x);
            const LONG start = x;
            while (x < frame.width && PixelColour(line + 3 * x) == colour) ++x;
            Add(colour, static_cast<std::uint64_t>(x - start));
        }
    }
}

void CColourCensus::CountChanges(const FrameRows& before, const BYTE* after, const RECT& changed) {
    for (LONG y = changed.top; y < changed.bottom; ++y) {
        const std::size_t offset = static_cast<std::size_t>(before.Line(y) - before.bits);
        const BYTE* old = before.bits + offset;
        const BYTE* now = after + offset;
        for (LONG x = changed.left; x < changed.right; ++x) {
            if (PixelColour(old + 3 * x) != PixelColour(now + 3 * x))
                Add(PixelColour(now + 3 * x), 1);
        }
    }
}

std::vector<COLORREF> CColourCensus::Palette(std::size_t most) const {
    std::vector<COLORREF> palette;
    if (m_counts.size() <= most) {
        for (const auto& [colour, count] : m_counts) palette.push_back(colour);
        std::sort(palette.begin(), palette.end());
        return palette;
    }
    std::vector<Counted> colours;
    colours.reserve(m_counts.size());
    for (const auto& [colour, count] : m_counts)
        colours.push_back({{GetRValue(colour), GetGValue(colour), GetBValue(colour)}, count});
    // The same colours give the same palette, whatever order the counts are kept in.
    std::sort(colours.begin(), colours.end(),
              [](const Counted& a, const Counted& b) { return a.channel < b.channel; });
    std::vector<Box> boxes{Measure(colours, 0, colours.size())};
    while (boxes.size() < most) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const Box& a, const Box& b) { return a.total < b.total; });
        std::size_t middle = 0;
        if (widest->total <= 0 || !Split(colours, *widest, middle))
            break;
        const Box whole = *widest;
        *widest = Measure(colours, whole.first, middle);
        boxes.push_back(Measure(colours, middle, whole.last));
    }
    // The boxes of most pixels first, each left out when it looks like one before it.
    std::vector<std::pair<std::uint64_t, COLORREF>> chosen;
    for (const Box& box : boxes) {
        std::uint64_t count = 0;
        for (std::size_t i = box.first; i < box.last; ++i) count += colours[i].count;
        chosen.emplace_back(count, Representative(colours, box));
    }
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& box : chosen) {
        const COLORREF colour = box.second;  // a named copy: clang 14 lambdas take no structured binding
        if (std::none_of(palette.begin(), palette.end(), [&](COLORREF kept) { return Alike(kept, colour); }))
            palette.push_back(colour);
    }
    return palette;
}
