// Ordered dithering of one line of colours to the values of a lower depth. The 4- and 8-bit rules
// produce indices of the built-in 16- and 256-entry palettes, whose layouts they rely on.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace orv {

class OrderedDither {
  public:
    // matrixSize is 4 or 8; depth is 1, 4, 8, 15 or 16 (any other depth produces nothing).
    OrderedDither(int matrixSize, int depth);

    // Writes width values for picture line `line` (top-down numbering). The matrix columns are
    // counted from the right edge of the picture.
    void Line(int line, const COLORREF* colours, int* values, int width) const;

    // The threshold of a channel (0 red, 1 green, 2 blue) at a matrix position.
    int Threshold(int channel, int row, int column) const { return m_thresholds[channel][row][column]; }
    int Size() const { return m_size; }

  private:
    // Depths 8, 15 and 16 add one part per channel: the part of a channel value at a matrix position.
    int ChannelPart(int channel, int row, int column, int v) const;

    int m_size;
    int m_depth;
    int m_scale8;  // the factor that widens an 8-bit rest to the threshold range
    int m_thresholds[3][8][8];
    // For depths 8, 15 and 16: [row][column][channel][value] -> that channel's part of the value.
    std::vector<std::uint16_t> m_parts;
};

}  // namespace orv
