/*
 * Finds the bounds of the bytes that differ between two frames of the same layout. Equal lines are
 * trimmed from the top and the bottom first; the columns are then widened line by line, counted in
 * bytes, and turned into pixels at the end.
 */
#include "document/frame_difference.h"

#include <cstring>

RECT ChangedRectangle(const FrameRows& before, const BYTE* after) {
    // Pixel bytes only, so that padding up to the stride is never compared.
    const std::size_t rowBytes = static_cast<std::size_t>(before.width) * before.pixelBytes;
    const auto lineAfter = [&](LONG y) { return after + (before.Line(y) - before.bits); };
    const auto differs = [&](LONG y) { return std::memcmp(before.Line(y), lineAfter(y), rowBytes) != 0; };
    LONG top = 0;
    while (top < before.height && !differs(top)) ++top;
    if (top == before.height)
        return RECT{0, 0, 0, 0};
    // Line top is known to differ, so this search ends there at the latest and needs no bound.
    LONG bottom = before.height;
    while (!differs(bottom - 1)) --bottom;
    // The columns: each line only needs looking at outside the columns found so far.
    std::size_t left = rowBytes, right = 0;  // bytes: the first that differs, one past the last
    for (LONG y = top; y < bottom; ++y) {
        const BYTE* a = before.Line(y);
        const BYTE* b = lineAfter(y);
        std::size_t i = 0;
        while (i < left && a[i] == b[i]) ++i;
        left = i < left ? i : left;
        std::size_t j = rowBytes;
        while (j > right && a[j - 1] == b[j - 1]) --j;
        right = j > right ? j : right;
    }
    const auto pixel = static_cast<std::size_t>(before.pixelBytes);
    // Left rounds down and right rounds up to whole pixels. At 3 bytes a pixel, differences in
    // bytes 4 to 7 give left 4 and right 8, hence columns 1 up to but not including 3.
    return RECT{static_cast<LONG>(left / pixel), top, static_cast<LONG>((right + pixel - 1) / pixel), bottom};
}
