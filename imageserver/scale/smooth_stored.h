// The smooth resize of 24-bit pictures straight between stored rows for the two cases worth their
// own code: shrinking by whole factors in both directions, and growing in both directions. Both
// give exactly the integers of the colour-row smooth resize.
#pragma once

class CDibState;

// Shrinks when the source's width and height are whole multiples of the result's; false (nothing
// written) otherwise.
bool SmoothShrinkStored(const CDibState& src, const CDibState& dst);

// Grows when the result is wider and higher than the source and the weights stay in the range where
// the arithmetic is exact; false (nothing written) otherwise.
bool SmoothGrowStored(const CDibState& src, const CDibState& dst);
