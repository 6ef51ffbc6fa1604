// Quarter turns of byte-aligned pixels (8, 16, 24 and 32 bits) straight between the stored rows of
// two images of the same bit count, in small tiles so that both pictures are walked through the
// cache; the pixels moved are those the column-by-column turn moves.
#pragma once

class CDibState;

// True for the bit counts RotateStoredPixels handles.
bool CanRotateStoredPixels(const CDibState& src, const CDibState& dst);

// dst is src's height wide and src's width high. Clockwise: dst (x', y') = src (y', H - 1 - x');
// counter-clockwise: dst (x', y') = src (W - 1 - y', x').
void RotateStoredPixels(const CDibState& src, const CDibState& dst, bool clockwise);
