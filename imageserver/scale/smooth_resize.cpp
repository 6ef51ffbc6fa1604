/*
 * Resizes a picture with smoothing in integer arithmetic, taking source lines from one callback
 * and handing result lines to another. SmoothResize picks the routine by height: GrowHeight blends
 * two neighbouring source lines, ShrinkHeight averages the lines that fall on one result line.
 * Within both, a growing width blends two neighbouring columns by the table from ColumnsBetween,
 * while a shrinking or equal width averages groups of columns from ColumnGroups. Lines are read
 * and written in ascending order, and each source line is read at most once.
 */
#include "imageserver/scale/smooth_resize.h"

#include <cstdint>
#include <vector>

namespace orv {
namespace {

// One source line split into its three channels.
struct Planes {
    explicit Planes(int width)
        : c{std::vector<int>(width), std::vector<int>(width), std::vector<int>(width)} {}
    // row must be no longer than the width the planes were made for. Channel 0 is the low byte of
    // the colour, the order in which Pack puts the channels together again.
    void Load(const std::vector<COLORREF>& row) {
        for (std::size_t x = 0; x < row.size(); ++x) {
            c[0][x] = static_cast<int>(row[x] & 0xFF);
            c[1][x] = static_cast<int>((row[x] >> 8) & 0xFF);
            c[2][x] = static_cast<int>((row[x] >> 16) & 0xFF);
        }
    }
    std::vector<int> c[3];
};

// Where a result column lies between two source columns when the picture grows in width.
struct Between {
    std::vector<int> column;  // c
    std::vector<int> frac;    // fx, out of DX
};

// The end columns of source and result coincide. From 3 to 5 columns, k = 3 gives 3 * 2 / 4 = 1
// with fraction 2 of 4, halfway between columns 1 and 2; k = 4 gives column 2 with fraction 0.
Between ColumnsBetween(int srcW, int dstW) {
    Between b{std::vector<int>(dstW), std::vector<int>(dstW)};
    const std::int64_t dx = dstW - 1, sx = srcW - 1;
    for (int k = 0; k < dstW; ++k) {
        const std::int64_t c = dx == 0 ? 0 : k * sx / dx;
        b.column[k] = static_cast<int>(c);
        b.frac[k] = static_cast<int>(k * sx - c * dx);
    }
    return b;
}

// Result column of each source column when the picture shrinks (or keeps) its width.
std::vector<int> ColumnGroups(int srcW, int dstW, bool heightGrows) {
    std::vector<int> group(srcW, 0);
    for (int i = 0; i < srcW; ++i) {
        // From 6 to 3 columns the groups are 0, 0, 0, 1, 1, 2 when the height grows and 0, 0, 1,
        // 1, 2, 2 otherwise. The test for a single column avoids dividing by srcW - 1 = 0.
        if (heightGrows) {
            group[i] =
                dstW == 1 || srcW == 1 ? 0 : static_cast<int>(std::int64_t{i} * (dstW - 1) / (srcW - 1));
        } else {
            group[i] = static_cast<int>(std::int64_t{i} * dstW / srcW);
        }
    }
    return group;
}

// The sizes are used as divisors. None is 0, because with dstW <= srcW the group number starts at
// 0, rises by at most one per column and ends at dstW - 1.
std::vector<int> GroupSizes(const std::vector<int>& group, int dstW) {
    std::vector<int> sizes(dstW, 0);
    for (int g : group) ++sizes[g];
    return sizes;
}

COLORREF Pack(std::int64_t r, std::int64_t g, std::int64_t b) {
    return static_cast<COLORREF>(r & 0xFF) | static_cast<COLORREF>(g & 0xFF) << 8 |
           static_cast<COLORREF>(b & 0xFF) << 16;
}

void GrowHeight(int srcW, int srcH, int dstW, int dstH, const ReadColourLine& read,
                const WriteColourLine& write) {
    const std::int64_t dy = dstH - 1, sy = srcH - 1;
    std::vector<COLORREF> row(srcW), out(dstW);
    Planes upper(srcW), lower(srcW);
    int loadedUpper = -1, loadedLower = -1;
    auto load = [&](int line, Planes& planes) {
        read(line, row.data());
        planes.Load(row);
    };
    const bool widthGrows = srcW < dstW;
    const Between between = widthGrows ? ColumnsBetween(srcW, dstW) : Between{};
    const std::vector<int> group = widthGrows ? std::vector<int>{} : ColumnGroups(srcW, dstW, true);
    const std::vector<int> sizes = widthGrows ? std::vector<int>{} : GroupSizes(group, dstW);
    std::vector<std::int64_t> acc(widthGrows ? 0 : 3 * static_cast<std::size_t>(dstW));
    for (int j = 0; j < dstH; ++j) {
        const int r = static_cast<int>(j * sy / dy);
        const std::int64_t fy = j * sy - r * dy;
        if (loadedUpper != r) {
            // r rises by at most one per result line, so the old lower line is usually the new
            // upper one and is swapped in instead of being read again. The lower planes then hold
            // an outdated line, hence the -1.
            if (loadedLower == r) {
                std::swap(upper, lower);
                loadedLower = -1;
            } else {
                load(r, upper);
            }
            loadedUpper = r;
        }
        if (r + 1 < srcH && loadedLower != r + 1) {
            load(r + 1, lower);
            loadedLower = r + 1;
        }
        const std::int64_t wUp = dy - fy, wDown = fy;
        if (widthGrows) {
            const std::int64_t dx = dstW - 1;
            for (int k = 0; k < dstW; ++k) {
                const int c = between.column[k];
                const std::int64_t fx = between.frac[k];
                std::int64_t v[3];
                for (int ch = 0; ch < 3; ++ch) {
                    // The four weights add up to dx * dy: with dx = dy = 2, fx = fy = 1 and values
                    // 10, 20, 30, 40 the result is 100 / 4 = 25. At the last column fx is 0, and
                    // skipping its terms keeps c + 1 inside the line.
                    std::int64_t s = (dx - fx) * wUp * upper.c[ch][c];
                    if (fx != 0)
                        s += fx * wUp * upper.c[ch][c + 1];
                    if (wDown != 0) {
                        s += (dx - fx) * wDown * lower.c[ch][c];
                        if (fx != 0)
                            s += fx * wDown * lower.c[ch][c + 1];
                    }
                    v[ch] = s / (dx * dy);
                }
                out[k] = Pack(v[0], v[1], v[2]);
            }
        } else {
            std::fill(acc.begin(), acc.end(), 0);
            for (int i = 0; i < srcW; ++i) {
                std::int64_t* a = &acc[3 * static_cast<std::size_t>(group[i])];
                for (int ch = 0; ch < 3; ++ch) {
                    a[ch] += wUp * upper.c[ch][i] + (wDown != 0 ? wDown * lower.c[ch][i] : 0);
                }
            }
            for (int k = 0; k < dstW; ++k) {
                // Each column of the group went in with the weights wUp + wDown = dy. Two columns
                // with dy = 3, weights 2 and 1, upper values 90 and 60, lower 30 and 0 give 330 /
                // 6 = 55.
                const std::int64_t d = std::int64_t{sizes[k]} * dy;
                const std::int64_t* a = &acc[3 * static_cast<std::size_t>(k)];
                out[k] = Pack(a[0] / d, a[1] / d, a[2] / d);
            }
        }
        write(j, out.data());
    }
}

void ShrinkHeight(int srcW, int srcH, int dstW, int dstH, const ReadColourLine& read,
                  const WriteColourLine& write) {
    std::vector<COLORREF> row(srcW), out(dstW);
    Planes line(srcW);
    const bool widthGrows = srcW < dstW;
    const Between between = widthGrows ? ColumnsBetween(srcW, dstW) : Between{};
    const std::vector<int> group = widthGrows ? std::vector<int>{} : ColumnGroups(srcW, dstW, false);
    const std::vector<int> sizes = widthGrows ? std::vector<int>{} : GroupSizes(group, dstW);
    std::vector<std::int64_t> lineSum(widthGrows ? 0 : 3 * static_cast<std::size_t>(dstW));
    std::vector<std::int64_t> acc(3 * static_cast<std::size_t>(dstW), 0);
    int lines = 0;
    for (int r = 0; r < srcH; ++r) {
        read(r, row.data());
        line.Load(row);
        if (widthGrows) {
            const std::int64_t dx = dstW - 1;
            for (int k = 0; k < dstW; ++k) {
                const int c = between.column[k];
                const std::int64_t fx = between.frac[k];
                for (int ch = 0; ch < 3; ++ch) {
                    std::int64_t s = (dx - fx) * line.c[ch][c];
                    if (fx != 0)
                        s += fx * line.c[ch][c + 1];
                    acc[3 * static_cast<std::size_t>(k) + ch] += s / dx;
                }
            }
        } else {
            std::fill(lineSum.begin(), lineSum.end(), 0);
            for (int i = 0; i < srcW; ++i) {
                std::int64_t* a = &lineSum[3 * static_cast<std::size_t>(group[i])];
                a[0] += line.c[0][i];
                a[1] += line.c[1][i];
                a[2] += line.c[2][i];
            }
            for (int k = 0; k < dstW; ++k) {
                for (int ch = 0; ch < 3; ++ch) {
                    acc[3 * static_cast<std::size_t>(k) + ch] +=
                        lineSum[3 * static_cast<std::size_t>(k) + ch] / sizes[k];
                }
            }
        }
        ++lines;
        const int target = static_cast<int>(std::int64_t{r} * dstH / srcH);
        const bool last = r + 1 == srcH || static_cast<int>(std::int64_t{r + 1} * dstH / srcH) != target;
        if (last) {
            for (int k = 0; k < dstW; ++k) {
                const std::int64_t* a = &acc[3 * static_cast<std::size_t>(k)];
                out[k] = Pack(a[0] / lines, a[1] / lines, a[2] / lines);
            }
            write(target, out.data());
            std::fill(acc.begin(), acc.end(), 0);
            lines = 0;
        }
    }
}

}  // namespace

// All four sizes must be at least 1. Equal heights go to ShrinkHeight, where each line is its own
// average; with equal widths as well, the picture comes out unchanged.
void SmoothResize(int srcW, int srcH, int dstW, int dstH, const ReadColourLine& read,
                  const WriteColourLine& write) {
    if (srcH < dstH) {
        GrowHeight(srcW, srcH, dstW, dstH, read, write);
    } else {
        ShrinkHeight(srcW, srcH, dstW, dstH, read, write);
    }
}

}  // namespace orv
