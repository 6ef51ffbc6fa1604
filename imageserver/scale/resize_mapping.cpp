#include "imageserver/scale/resize_mapping.h"

#include <algorithm>
#include <cstdint>

namespace orv {
namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b;
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) {
    return (a + b - 1) / b;
}

// Maps result index t onto the source by t * num / den, rounded down or up; index 0 maps to 0,
// which also covers den = 0 (a result one pixel long).
std::vector<int> Map(int count, int num, int den, bool roundUp, int last) {
    std::vector<int> map(static_cast<std::size_t>(count), 0);
    for (int t = 1; t < count; ++t) {
        const std::int64_t p = static_cast<std::int64_t>(t) * num;
        const std::int64_t s = roundUp ? CeilDiv(p, den) : FloorDiv(p, den);
        map[static_cast<std::size_t>(t)] = static_cast<int>(std::clamp<std::int64_t>(s, 0, last));
    }
    return map;
}

}  // namespace

ResizeMapping NearestResizeMapping(int srcW, int srcH, int dstW, int dstH) {
    ResizeMapping m;
    const bool shrinkColumns = srcW >= dstW;
    if (srcH < dstH) {
        m.lines = Map(dstH, srcH - 1, dstH - 1, false, srcH - 1);
        m.columns = Map(dstW, srcW - 1, dstW - 1, shrinkColumns, srcW - 1);
    } else {
        m.lines = Map(dstH, srcH, dstH, true, srcH - 1);
        m.columns = Map(dstW, srcW, dstW, shrinkColumns, srcW - 1);
    }
    return m;
}

}  // namespace orv
