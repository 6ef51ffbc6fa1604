// The lines of IImageDraw on the object's own image: the walks of plain_lines.h and aa_line.h with
// every pixel written through the object's IImageValues operations for the image's depth
// (TDepthPixels), called directly. The pixels and results are those of the walks through the
// interface.
#pragma once

#include "imageserver/core/dib_state.h"
#include "imageserver/interfaces/i_image_values.h"

// The one-pixel line (penWidth 1) or the square-pen line (penWidth >= 2); state holds an image.
void DrawValueLine(IImageValues& values, CDibState& state, int x1, int y1, int x2, int y2, int penWidth,
                   int value);

// The antialiased line; w and the coordinates as DrawAntialiasedLine takes them; state holds an image.
void DrawColorLineAA(IImageValues& values, CDibState& state, double x1, double y1, double x2, double y2,
                     double w, COLORREF clr);
