// Channel functions of the colour adjustments as 256-entry tables, and the whole-colour functions
// (hue, saturation). Every table maps a channel value 0-255 to its new value.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace orv {

using ChannelTable = std::array<std::uint8_t, 256>;

ChannelTable BrightnessTable(int delta);
// p in percent; 100 thresholds at 128, -100 gives 128 everywhere, 0 is the identity.
ChannelTable ContrastTable(int percent);
ChannelTable GammaTable(double gamma);
// |v - c|.
ChannelTable DifferenceTable(int c);
// Histogram equalisation from one channel's 256 counts.
ChannelTable EqualizeTable(const std::uint32_t* counts);
// Level stretch with a 0.1 % cut at each end; the identity when no room is left between the cuts.
ChannelTable AutoLevelsTable(const std::uint32_t* counts);

// Moves a colour's hue by shift (a fraction of the colour circle).
COLORREF ShiftHueOf(COLORREF colour, double shift);

// Saturation change with factor H = floor((s + 1) x 256).
class SaturationChange {
  public:
    explicit SaturationChange(double s);
    COLORREF operator()(COLORREF colour) const;

  private:
    int m_factor;
};

}  // namespace orv
