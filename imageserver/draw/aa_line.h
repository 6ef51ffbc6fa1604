// The antialiased line of IImageDraw: the line colour blended into the image's colours
// (IImageValues::GetColor and SetColor) with the coverage of each pixel's distance from the line.
#pragma once

#include "imageserver/draw/pixel_target.h"

// Draws from (x1, y1) to (x2, y2) with width w into the target image. w must be
// finite and not negative and the coordinates finite and within the 32-bit range (the caller checks
// and clamps). Widths above 2.5 use the wide variant, the others the narrow one, whose far end is
// cut o - 1 columns shorter. Only the columns and rows inside the image are scanned; each of them
// gets the same pixel as in the whole scan. A line whose end points coincide draws nothing.
void DrawAntialiasedLine(const CPixelTarget& target, double x1, double y1, double x2, double y2, double w,
                         COLORREF clr);

// Blends clr into the pixel (x, y) at coverage k: each channel moves by floor((target - old) k).
// Pixels outside the image are left alone.
void BlendPixel(IImageValues& values, int width, int height, int x, int y, COLORREF clr, double k);
