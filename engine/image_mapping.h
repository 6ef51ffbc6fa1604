// From turtle coordinates (y up, one unit per step) to image pixels (y = 0 at the top line).
#pragma once

#include <cmath>

#include "engine/geometry2.h"
#include "platform/types.h"

struct CImageMapping {
    Affine2 transform;  // applied to every turtle point first
    LONG imageWidth = 0;
    LONG imageHeight = 0;
    double scale = 1.0;  // pixels per turtle unit
    double left = 0.0;   // transformed turtle x on pixel column 0
    double top = 0.0;    // transformed turtle y on pixel row 0

    // ((x' − left)·scale, (top − y')·scale) of the transformed point (x', y').
    Vec2 ToImageExact(const Vec2& p) const {
        const Vec2 t = transform.Apply(p);
        return {(t.x - left) * scale, (top - t.y) * scale};
    }
    // The nearest pixel: floor of each exact coordinate + 0.5, clamped to the 32-bit range (a value
    // that is not a number gives the lowest one, far outside any image).
    POINT ToImage(const Vec2& p) const;
};

// A value floored and brought into the 32-bit range; not a number gives `nanValue`.
inline LONG ClampToLong(double floored, LONG nanValue) {
    if (floored != floored)
        return nanValue;
    if (floored <= -2147483648.0)
        return -2147483647 - 1;
    if (floored >= 2147483647.0)
        return 2147483647;
    return static_cast<LONG>(floored);
}

// floor(v + 0.5) brought into the 32-bit range, not a number giving the lowest value: the pixel
// ToImage gives for an exact coordinate v.
inline LONG RoundToPixel(double v) {
    return ClampToLong(std::floor(v + 0.5), -2147483647 - 1);
}

// RoundToPixel of both coordinates. Inside the 32-bit range one truncating conversion of the pair,
// corrected by one where it rounded up, gives the same numbers as the floor.
inline POINT RoundToPixels(const Vec2& exact) {
    using Pair = double __attribute__((vector_size(16)));
    using Mask = long long __attribute__((vector_size(16)));
    using Ints = int __attribute__((vector_size(8)));
    const Pair t = Pair{exact.x, exact.y} + 0.5;
    const Mask inside = (t > -2147483648.0) & (t < 2147483647.0);
    if (inside[0] && inside[1]) {
        Ints truncated = __builtin_convertvector(t, Ints);
        const Mask roundedUp = t < __builtin_convertvector(truncated, Pair);
        truncated += __builtin_convertvector(roundedUp, Ints);  // -1 where truncation went up
        return {truncated[0], truncated[1]};
    }
    return {RoundToPixel(exact.x), RoundToPixel(exact.y)};
}

// The mapping that centres the box in an image of `size` pixels, its larger side spanning 80 % of
// the image's smaller side. A box of no extent (a picture that is a point) counts as one unit wide.
CImageMapping FitToImage(const Box2& box, SIZE size);
