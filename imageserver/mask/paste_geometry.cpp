#include "imageserver/mask/paste_geometry.h"

#include <algorithm>
#include <cstdint>

namespace orv {

bool ClipPaste(int x, int y, int w, int h, int targetW, int targetH, PasteArea* area) {
    // In 64 bits so that positions near the ends of the int range do not overflow.
    const std::int64_t x64 = x, y64 = y;
    if (-std::int64_t{w} >= x64 || -std::int64_t{h} >= y64 || x64 >= targetW || y64 >= targetH)
        return false;
    area->srcX = x < 0 ? -x : 0;
    area->srcY = y < 0 ? -y : 0;
    area->dstX = std::max(x, 0);
    area->dstY = std::max(y, 0);
    area->width = static_cast<int>(std::min<std::int64_t>(targetW, x64 + w) - area->dstX);
    area->height = static_cast<int>(std::min<std::int64_t>(targetH, y64 + h) - area->dstY);
    return true;
}

namespace {

// The first tile start along one axis: reduced modulo the tile when it lies over a tile before the
// edge, then moved so that the grid starts at or before the edge.
int FirstStart(int p, int size) {
    const int quotient = p / size;
    if (quotient < -1)
        p %= size;
    if (quotient < 0)
        return p;
    return static_cast<int>(p - std::int64_t{size} * (p / size + 1));
}

}  // namespace

TileOrigin TileGrid(int x, int y, int w, int h, int targetW, int targetH) {
    return {FirstStart(x, w), FirstStart(y, h), targetW / w + 2, targetH / h + 2};
}

}  // namespace orv
