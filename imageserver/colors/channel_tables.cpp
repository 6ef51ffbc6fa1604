/*
 * Builds lookup tables for adjustments that treat each channel alone, and computes hue and
 * saturation on whole colours, where the new value of one channel depends on the other two.
 * Contrast and level stretch work in fixed point with 8 fraction bits and share StretchedLevel,
 * which clamps and drops the fraction. No image is touched here: callers apply the tables and
 * functions to their own pixels or palette entries.
 */
#include "imageserver/colors/channel_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orv {
namespace {

// The result is narrowed to a byte, so f itself must stay within 0 to 255.
template <class F>
ChannelTable TableOf(F f) {
    ChannelTable t{};
    for (int v = 0; v < 256; ++v) t[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(f(v));
    return t;
}

// b >> 8, with b above 0xFFFF giving 255 and b below 0 giving 0.
int StretchedLevel(std::int64_t b) {
    if (b > 0xFFFF)
        return 255;
    if (b < 0)
        return 0;
    return static_cast<int>(b >> 8);
}

}  // namespace

ChannelTable BrightnessTable(int delta) {
    return TableOf([&](int v) { return std::clamp<std::int64_t>(std::int64_t{v} + delta, 0, 255); });
}

ChannelTable ContrastTable(int percent) {
    if (percent >= 100)
        return TableOf([](int v) { return v > 127 ? 255 : 0; });
    if (percent <= -100)
        return TableOf([](int) { return 128; });
    int p = percent;
    // The tangent flattens negative percentages progressively. For -50, p becomes -99, d -252, f
    // 129 and o -126, so levels 0 to 255 shrink to 63 to 191.
    if (p < 0)
        p = static_cast<int>(std::trunc(100.0 * std::tan(p * 0.015707963)));
    const int d = 255 * p / 100;
    // f is the slope times 256. For 50 percent, d is 127, f 512 and o 64: level 64 gives 0, 128
    // stays 128 and 192 reaches 255. The divisor is at least 3, because 100 and above returned
    // earlier.
    const int f = 65536 / (255 - d);
    const int o = p * 128 / 100;
    return TableOf([&](int v) { return StretchedLevel(std::int64_t{v - o} * f); });
}

ChannelTable GammaTable(double gamma) {
    return TableOf([&](int v) {
        const double level = std::pow(v / 255.0, 1.0 / gamma);
        // A gamma of 0 or a non-number gives no usable level; such levels keep the channel.
        if (std::isnan(level))
            return v;
        // The fraction is dropped: gamma 2 takes level 64 to 127.7, stored as 127.
        return static_cast<int>(std::trunc(255.0 * std::clamp(level, 0.0, 1.0)));
    });
}

ChannelTable DifferenceTable(int c) {
    return TableOf([&](int v) { return std::abs(v - c); });
}

ChannelTable EqualizeTable(const std::uint32_t* counts) {
    std::uint64_t total = 0;
    for (int i = 0; i < 256; ++i) total += counts[i];
    if (total == 0)
        return TableOf([](int v) { return v; });
    ChannelTable t{};
    std::uint64_t cumulative = 0;
    for (int v = 0; v < 256; ++v) {
        cumulative += counts[v];
        // Leaving out counts[0] keeps level 0 at 0. With 25 of 100 pixels at level 0 and the rest
        // at 200, level 200 becomes 75 * 255 / 100 = 191.
        t[static_cast<std::size_t>(v)] = static_cast<std::uint8_t>((cumulative - counts[0]) * 255 / total);
    }
    return t;
}

ChannelTable AutoLevelsTable(const std::uint32_t* counts) {
    std::uint64_t total = 0;
    for (int i = 0; i < 256; ++i) total += counts[i];
    const std::uint64_t limit = total / 1000;
    int lo = 0;
    std::uint64_t sum = 0;
    for (int i = 0; i < 256; ++i) {
        sum += counts[i];
        lo = i;
        if (sum >= limit)
            break;
    }
    int n = 0;
    sum = 0;
    for (int i = 255; i >= 0; --i) {
        sum += counts[i];
        ++n;
        if (sum >= limit)
            break;
    }
    // 256 - n is the level where the upper cut stopped, so room is its distance from lo. Cuts at
    // 50 and 200 give n 56, room 150 and f 435, which sends 50 to 0 and 200 to 254.
    const int room = 256 - lo - n;
    // Fewer than 1000 counted pixels make limit 0 and so leave the levels alone.
    if (room <= 0 || limit == 0)
        return TableOf([](int v) { return v; });
    const std::int64_t f = 65280 / room;
    return TableOf([&](int v) { return StretchedLevel((std::int64_t{v} - lo) * f); });
}

COLORREF ShiftHueOf(COLORREF colour, double shift) {
    const double r = GetRValue(colour) / 255.0, g = GetGValue(colour) / 255.0, b = GetBValue(colour) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2;
    double s = 0, h = 0;
    if (mx != mn) {
        const double delta = mx - mn;
        s = l < 0.5 ? delta / (mx + mn) : delta / (2 - mx - mn);
        if (r == mx) {
            h = (g - b) / delta;
        } else if (g == mx) {
            h = 2 + (b - r) / delta;
        } else {
            h = 4 + (r - g) / delta;
        }
        h /= 6;
        if (h < 0)
            h += 1;
    }
    h += shift;
    // One correction each way is enough only while shift stays within one turn; the caller has to
    // reduce it first.
    if (h > 1)
        h -= 1;
    if (h < 0)
        h += 1;
    auto channel = [](double v) { return static_cast<BYTE>(std::clamp(std::trunc(v), 0.0, 255.0)); };
    if (s == 0) {
        const BYTE grey = channel(l * 255);
        return RGB(grey, grey, grey);
    }
    // m2 and m1 are the largest and smallest channel of the result, already scaled to 255. The
    // switch gives each sixth of the circle its own order of channels and interpolates the middle
    // one.
    const double m2 = (l <= 0.5 ? l * (1 + s) : l + s - l * s) * 255;
    const double m1 = 510 * l - m2;
    const double k = h * 6;
    double cr, cg, cb;
    switch (static_cast<int>(k)) {
        case 0:
            cr = m2, cg = m1 + (m2 - m1) * k, cb = m1;
            break;
        case 1:
            cr = m1 + (m2 - m1) * (2 - k), cg = m2, cb = m1;
            break;
        case 2:
            cr = m1, cg = m2, cb = m1 + (m2 - m1) * (k - 2);
            break;
        case 3:
            cr = m1, cg = m1 + (m2 - m1) * (4 - k), cb = m2;
            break;
        case 4:
            cr = m1 + (m2 - m1) * (k - 4), cg = m1, cb = m2;
            break;
        // Also takes k = 6, from a hue of exactly 1: 6 - k is then 0, the same colour as k = 0.
        default:
            cr = m2, cg = m1, cb = m1 + (m2 - m1) * (6 - k);
            break;
    }
    return RGB(channel(cr), channel(cg), channel(cb));
}

SaturationChange::SaturationChange(double s) {
    const double h = std::floor((s + 1) * 256);
    // Factors beyond what a channel difference can use all saturate fully.
    m_factor = std::isnan(h) ? 256 : static_cast<int>(std::clamp(h, -65536.0, 65536.0));
}

COLORREF SaturationChange::operator()(COLORREF colour) const {
    const int r = GetRValue(colour), g = GetGValue(colour), b = GetBValue(colour);
    // 85 / 256 stands in for a third. For (200, 100, 50) l is 116; a factor of 512 doubles each
    // distance from it, giving 284, 84 and -16, clamped to 255, 84 and 0. A factor of 256 returns
    // the colour unchanged.
    const int l = ((r + g + b) * 85) >> 8;
    auto channel = [&](int c) {
        return static_cast<BYTE>(std::clamp(l + ((m_factor * (c - l)) >> 8), 0, 255));
    };
    return RGB(channel(r), channel(g), channel(b));
}

}  // namespace orv
