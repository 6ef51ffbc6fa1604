// Where one frame of an animation differs from the one before: the rectangle a frame after the first
// needs to carry.
#pragma once

#include <cstddef>

#include "platform/types.h"

// A frame's pixels as the image stores them: bottom-up rows of `stride` bytes, `pixelBytes` a pixel.
struct FrameRows {
    const BYTE* bits = nullptr;
    LONG width = 0;
    LONG height = 0;
    std::size_t stride = 0;
    int pixelBytes = 3;

    // The stored row of picture line y (lines counted from the top).
    const BYTE* Line(LONG y) const { return bits + static_cast<std::size_t>(height - 1 - y) * stride; }
};

// The smallest rectangle (picture coordinates from the top left; right and bottom exclusive) that
// holds every pixel where `after`, of the same geometry, differs from `before`; empty (0, 0, 0, 0)
// where they are equal.
RECT ChangedRectangle(const FrameRows& before, const BYTE* after);

inline bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
