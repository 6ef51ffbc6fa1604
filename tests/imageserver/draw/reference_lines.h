// The line walks step by step from their start, every pixel clipped on its own: the reference the
// clipped walks of the server must match pixel for pixel.
#pragma once

#include "tests/imageserver/draw/value_grid.h"

void ReferenceOnePixelLine(CValueGrid& grid, int x1, int y1, int x2, int y2, int value);
void ReferenceSquarePenLine(CValueGrid& grid, int x1, int y1, int x2, int y2, int penWidth, int value);
void ReferenceAntialiasedLine(CValueGrid& grid, double x1, double y1, double x2, double y2, double w,
                              COLORREF clr);
