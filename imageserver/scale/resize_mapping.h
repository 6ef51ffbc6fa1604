// The nearest-pixel mappings of a resize: which source column and line each result column and line
// takes. Lines and columns map differently depending on whether the picture grows in height.
#pragma once

#include <vector>

namespace orv {

struct ResizeMapping {
    std::vector<int> columns;  // result column -> source column
    std::vector<int> lines;    // result line -> source line
};

// Source size srcW x srcH, result size dstW x dstH, all at least 1.
ResizeMapping NearestResizeMapping(int srcW, int srcH, int dstW, int dstH);

}  // namespace orv
