// Where a pasted picture lands: the clipped overlap of a w x h source placed at (x, y) in a W x H
// target, and the grid of tiles that covers a target.
#pragma once

#include <vector>

namespace orv {

struct PasteArea {
    int srcX, srcY;     // first source column and row
    int dstX, dstY;     // first target column and row
    int width, height;  // pixels per row, rows
};

// False when nothing overlaps.
bool ClipPaste(int x, int y, int w, int h, int targetW, int targetH, PasteArea* area);

struct TileOrigin {
    int x0, y0;         // where the first tile's top-left pixel lands
    int columns, rows;  // how many tiles are placed along each axis
};

// The tile grid aligned to (x, y) modulo the tile size; w and h are at least 1.
TileOrigin TileGrid(int x, int y, int w, int h, int targetW, int targetH);

}  // namespace orv
