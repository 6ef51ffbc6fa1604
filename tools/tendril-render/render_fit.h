// Fitting a picture's size into a square, as a thumbnail wants it.
#pragma once

#include "platform/types.h"

// Scales width x height, keeping its proportions, so that its longer side is `side`; the shorter side
// is rounded and at least 1. Sizes below 1 count as 1.
void FitIntoSquare(LONG& width, LONG& height, int side);
