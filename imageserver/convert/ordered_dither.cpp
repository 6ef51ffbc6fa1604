/*
 * Turns a line of colours into pixel values of a lower depth by comparing each channel, or for
 * depth 1 the channel sum, with a threshold that varies by position. The constructor derives the
 * thresholds from the matrices, and for depths 8, 15 and 16 also tabulates through ChannelPart
 * what each channel value adds to the pixel. Line then only sums three table entries per pixel at
 * those depths, and compares directly at depths 1 and 4. After construction nothing changes, so
 * lines can be converted in any order.
 */
#include "imageserver/convert/ordered_dither.h"

#include "imageserver/convert/dither_matrices.h"

namespace orv {
namespace {

int MatrixIndex(int size, int channel, int row, int column) {
    if (size == 4) {
        const DitherMatrix4* m[3] = {&kBayer4, &kBayer4M, &kBayer4T};
        return (*m[channel])[row][column];
    }
    const DitherMatrix8* m[3] = {&kBayer8, &kBayer8M, &kBayer8T};
    return (*m[channel])[row][column];
}

// Scales matrix index v to the range its depth compares in. For depth 1 that is the sum of three
// channels: index 7 of a 4 x 4 matrix gives 376, so RGB(128, 128, 128) with sum 384 becomes 1.
int ThresholdOfIndex(int depth, int size, int v) {
    switch (depth) {
        case 1:
            return size == 4 ? 47 * (v + 1) : 765 * (v + 1) / 64;
        case 4:
            return size == 4 ? 15 * (v + 1) : 4 * v + 3;
        case 8:
            return 51 * (v + 1);
        case 15:
        case 16:
            return (v + 1) / 2;
        default:
            return 0;
    }
}

struct Rgb {
    int r, g, b;
};

Rgb Split(COLORREF c) {
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

}  // namespace

// Depths 15 and 16 use the 4 x 4 matrix whichever size is asked for; m_scale8 still follows the
// request but is read only for depth 8.
OrderedDither::OrderedDither(int matrixSize, int depth)
    : m_size(matrixSize == 8 && depth != 15 && depth != 16 ? 8 : 4),
      m_depth(depth),
      m_scale8(matrixSize == 8 ? 64 : 16),
      m_thresholds{} {
    for (int channel = 0; channel < 3; ++channel) {
        for (int row = 0; row < m_size; ++row) {
            for (int column = 0; column < m_size; ++column) {
                m_thresholds[channel][row][column] =
                    ThresholdOfIndex(depth, m_size, MatrixIndex(m_size, channel, row, column));
            }
        }
    }
    if (depth == 8 || depth == 15 || depth == 16) {
        // Rows and columns are spaced for 8 x 8 even when the matrix is 4 x 4, and Line has to
        // index with the same spacing.
        m_parts.resize(8 * 8 * 3 * 256);
        for (int row = 0; row < m_size; ++row) {
            for (int column = 0; column < m_size; ++column) {
                for (int channel = 0; channel < 3; ++channel) {
                    for (int v = 0; v < 256; ++v) {
                        m_parts[((static_cast<std::size_t>(row) * 8 + column) * 3 + channel) * 256 + v] =
                            static_cast<std::uint16_t>(ChannelPart(channel, row, column, v));
                    }
                }
            }
        }
    }
}

int OrderedDither::ChannelPart(int channel, int row, int column, int v) const {
    const int t = m_thresholds[channel][row][column];
    if (m_depth == 8) {
        static constexpr int kWeights[3] = {1, 6, 36};
        // q is the cube step below v and the rest decides whether to go one up. For v = 100 and a
        // 4 x 4 matrix, q is 1 and the rest 49 scales to 784; above threshold 408 this gives step
        // 2. Steps stay within 0 to 5, so the sum of the parts is at most 215.
        const int q = (v * 5) >> 8;
        return kWeights[channel] * (q + ((v - 51 * q) * m_scale8 > t ? 1 : 0));
    }
    // 5-5-5 and 5-6-5: the high bits in place, one more where the threshold lies below the low bits.
    const bool wideGreen = m_depth == 16 && channel == 1;
    const int lowBits = wideGreen ? 2 : 3;
    // Values already at the top step get low bits of 0, so no threshold lies below them and the
    // added one cannot carry into the neighbouring channel.
    const int low = v >= 256 - (1 << lowBits) ? 0 : v & ((1 << lowBits) - 1);
    const int shift = channel == 2 ? 0 : channel == 1 ? 5 : (m_depth == 16 ? 11 : 10);
    const bool up = wideGreen ? t < 2 * low : t < low;
    return ((v >> lowBits) + (up ? 1 : 0)) << shift;
}

void OrderedDither::Line(int line, const COLORREF* colours, int* values, int width) const {
    const int mask = m_size - 1;
    const int row = line & mask;
    if (!m_parts.empty()) {
        const std::uint16_t* rowParts = m_parts.data() + static_cast<std::size_t>(row) * 8 * 3 * 256;
        for (int x = 0; x < width; ++x) {
            const COLORREF c = colours[x];
            // The mask wraps the column because both matrix sizes are powers of two. With width 10
            // and size 4, x = 9 uses column 0 and x = 0 uses column 1.
            const std::uint16_t* p = rowParts + static_cast<std::size_t>((width - 1 - x) & mask) * 3 * 256;
            values[x] = p[c & 0xFF] + p[256 + ((c >> 8) & 0xFF)] + p[512 + ((c >> 16) & 0xFF)];
        }
        return;
    }
    const auto& tr = m_thresholds[0][row];
    const auto& tg = m_thresholds[1][row];
    const auto& tb = m_thresholds[2][row];
    switch (m_depth) {
        case 1:
            for (int x = 0; x < width; ++x) {
                const Rgb c = Split(colours[x]);
                values[x] = tr[(width - 1 - x) & mask] < c.r + c.g + c.b ? 1 : 0;
            }
            break;
        case 4:
            for (int x = 0; x < width; ++x) {
                const Rgb c = Split(colours[x]);
                const int col = (width - 1 - x) & mask;
                // Dark colours are doubled and yield indices 0 to 7, others yield 0 or 9 to 15.
                // With all thresholds at 120, RGB(100, 40, 0) gives 4, dark red, and RGB(200, 100,
                // 50) gives 12, full red.
                if (c.r <= 128 && c.g <= 128 && c.b <= 128) {
                    values[x] = 4 * (2 * c.r > tr[col]) + 2 * (2 * c.g > tg[col]) + (2 * c.b > tb[col]);
                } else {
                    const int bits = 4 * (c.r >= tr[col]) + 2 * (c.g >= tg[col]) + (c.b > tb[col]);
                    values[x] = bits == 0 ? 0 : 8 + bits;
                }
            }
            break;
        default:
            break;
    }
}

}  // namespace orv
