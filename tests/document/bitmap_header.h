// A 40-byte bitmap header as the tests write one: one plane, no image size, no resolution.
#pragma once

#include "platform/bitmap.h"

inline BITMAPINFOHEADER BitmapHeader(LONG width, LONG height, WORD bits, DWORD compression = BI_RGB,
                                     DWORD used = 0) {
    return {sizeof(BITMAPINFOHEADER), width, height, 1, bits, compression, 0, 0, 0, used, 0};
}
