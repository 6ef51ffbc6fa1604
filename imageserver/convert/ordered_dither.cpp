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
}

void OrderedDither::Line(int line, const COLORREF* colours, int* values, int width) const {
    const int mask = m_size - 1;
    const int row = line & mask;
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
                if (c.r <= 128 && c.g <= 128 && c.b <= 128) {
                    values[x] = 4 * (2 * c.r > tr[col]) + 2 * (2 * c.g > tg[col]) + (2 * c.b > tb[col]);
                } else {
                    const int bits = 4 * (c.r >= tr[col]) + 2 * (c.g >= tg[col]) + (c.b > tb[col]);
                    values[x] = bits == 0 ? 0 : 8 + bits;
                }
            }
            break;
        case 8:
            for (int x = 0; x < width; ++x) {
                const Rgb c = Split(colours[x]);
                const int col = (width - 1 - x) & mask;
                const int qr = (c.r * 5) >> 8, qg = (c.g * 5) >> 8, qb = (c.b * 5) >> 8;
                const int sr = (c.r - 51 * qr) * m_scale8;
                const int sg = (c.g - 51 * qg) * m_scale8;
                const int sb = (c.b - 51 * qb) * m_scale8;
                values[x] = qr + 6 * qg + 36 * qb + (sr > tr[col]) + 6 * (sg > tg[col]) + 36 * (sb > tb[col]);
            }
            break;
        case 15:
        case 16: {
            const bool wide = m_depth == 16;
            for (int x = 0; x < width; ++x) {
                const Rgb c = Split(colours[x]);
                const int col = (width - 1 - x) & mask;
                const int lowR = c.r >= 248 ? 0 : c.r & 7;
                const int lowB = c.b >= 248 ? 0 : c.b & 7;
                int value;
                if (wide) {
                    const int lowG = c.g >= 252 ? 0 : c.g & 3;
                    value = (c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3);
                    value += (tr[col] < lowR ? 2048 : 0) + (tg[col] < 2 * lowG ? 32 : 0) +
                             (tb[col] < lowB ? 1 : 0);
                } else {
                    const int lowG = c.g >= 248 ? 0 : c.g & 7;
                    value = (c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3);
                    value +=
                        (tr[col] < lowR ? 1024 : 0) + (tg[col] < lowG ? 32 : 0) + (tb[col] < lowB ? 1 : 0);
                }
                values[x] = value;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace orv
