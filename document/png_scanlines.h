// The scanlines of a PNG image before compression: each row from the top down, led by its filter
// type byte.
#pragma once

#include <vector>

#include "document/picture_palette.h"
#include "document/picture_rows.h"

// 8-bit red, green, blue, unfiltered: the rows of a drawn picture repeat runs that the compressor
// finds as they are, which the differences of the other filters hide.
std::vector<BYTE> RedGreenBlueScanlines(const SPictureRows& picture);

// The smallest bit depth (1, 2, 4 or 8) that holds every index of the picture's colours.
int IndexBitDepth(const SIndexedPicture& picture);

// The indices packed at that depth, leftmost pixel in the high bits; each row but the first filtered
// by its difference from the row above (filter "up"), which leaves zeros where line art repeats.
std::vector<BYTE> IndexScanlines(const SIndexedPicture& picture, int width, int height, int bitDepth);
