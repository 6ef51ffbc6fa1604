// The plain lines of IImageDraw: the one-pixel line and the square-pen line, drawn as pixel values
// through IImageValues::SetValue into the target image. Only the part of a line that reaches into
// the image is walked; the pixels are those of the whole walk.
#pragma once

#include "imageserver/draw/pixel_target.h"

// Every step of the one-pixel walk from (x1, y1) towards (x2, y2): the start point is drawn, the end
// point is not, a line whose end points coincide draws nothing.
void DrawOnePixelLine(const CPixelTarget& target, int x1, int y1, int x2, int y2, int value);

// The union of the penWidth x penWidth square (penWidth >= 2) placed at every point of the one-pixel
// walk and at the end point. The square at (x, y) spans x - f .. x - f + penWidth - 1 (and so in y),
// f = (penWidth - 1) / 2. Filled as one shape, a span per line of the image: each pixel written once.
void DrawSquarePenLine(const CPixelTarget& target, int x1, int y1, int x2, int y2, int penWidth, int value);
