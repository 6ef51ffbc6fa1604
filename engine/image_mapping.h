// From turtle coordinates (y up, one unit per step) to image pixels (y = 0 at the top line).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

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
    DoublePair ToImageExactPair(const Vec2& p) const {
        const DoublePair t = DoublePair{p.x, p.x} * DoublePair{transform.m00, transform.m01} +
                             DoublePair{p.y, p.y} * DoublePair{transform.m10, transform.m11} +
                             DoublePair{transform.m20, transform.m21};
        const DoublePair edges{left, top};
        const DoublePair minuend = __builtin_shufflevector(t, edges, 0, 3);     // (x', top)
        const DoublePair subtrahend = __builtin_shufflevector(t, edges, 2, 1);  // (left, y')
        return (minuend - subtrahend) * scale;
    }
    // ToImageExactPair of two points p and q at once: x holds both exact x coordinates, y both y
    // coordinates. Every lane goes through the same operations as in ToImageExactPair.
    void ToImageExactTwo(DoublePair p, DoublePair q, DoublePair& x, DoublePair& y) const {
        const DoublePair px = __builtin_shufflevector(p, q, 0, 2);
        const DoublePair py = __builtin_shufflevector(p, q, 1, 3);
        const DoublePair tx = px * transform.m00 + py * transform.m10 + transform.m20;
        const DoublePair ty = px * transform.m01 + py * transform.m11 + transform.m21;
        x = (tx - left) * scale;
        y = (top - ty) * scale;
    }
    Vec2 ToImageExact(const Vec2& p) const { return std::bit_cast<Vec2>(ToImageExactPair(p)); }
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

using LaneMask = decltype(DoublePair{} < DoublePair{});  // all ones where a comparison holds

// Where both values lie inside the 32-bit range (finite, then).
inline LaneMask InsideLongRange(DoublePair t) {
    return (t > -2147483648.0) & (t < 2147483647.0);
}

// The floor of two values inside the 32-bit range: one truncating conversion, corrected by one
// where it rounded up, gives the same numbers as the floor.
inline IntPair FloorInside(DoublePair t) {
    using Halves = std::int32_t __attribute__((vector_size(16)));
    const IntPair truncated = __builtin_convertvector(t, IntPair);
    const Halves roundedUp = (Halves)(t < __builtin_convertvector(truncated, DoublePair));
    return truncated + __builtin_shufflevector(roundedUp, roundedUp, 0, 2);  // -1 where it went up
}

// RoundToPixel of both coordinates, and whether both are finite numbers.
inline bool RoundToPixelPairFinite(DoublePair exact, IntPair& pixel) {
    const DoublePair t = exact + 0.5;
    const LaneMask inside = InsideLongRange(t);
    if (inside[0] && inside[1]) {
        pixel = FloorInside(t);
        return true;
    }
    pixel = IntPair{RoundToPixel(exact[0]), RoundToPixel(exact[1])};
    return exact[0] * 0.0 + exact[1] * 0.0 == 0.0;
}
inline IntPair RoundToPixelPair(DoublePair exact) {
    IntPair pixel;
    RoundToPixelPairFinite(exact, pixel);
    return pixel;
}
inline POINT RoundToPixels(const Vec2& exact) {
    return std::bit_cast<POINT>(RoundToPixelPair(std::bit_cast<DoublePair>(exact)));
}

// The mapping that centres the box in an image of `size` pixels, its larger side spanning 80 % of
// the image's smaller side. A box of no extent (a picture that is a point) counts as one unit wide.
CImageMapping FitToImage(const Box2& box, SIZE size);
