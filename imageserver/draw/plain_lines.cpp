/*
 * Passes both line calls on to the walk functions of plain_line_walks.h with every argument
 * unchanged; penWidth is not checked here.
 */
#include "imageserver/draw/plain_lines.h"

#include "imageserver/draw/plain_line_walks.h"

void DrawOnePixelLine(const CPixelTarget& target, int x1, int y1, int x2, int y2, int value) {
    WalkOnePixelLine(target, x1, y1, x2, y2, value);
}

void DrawSquarePenLine(const CPixelTarget& target, int x1, int y1, int x2, int y2, int penWidth, int value) {
    WalkSquarePenLine(target, x1, y1, x2, y2, penWidth, value);
}
