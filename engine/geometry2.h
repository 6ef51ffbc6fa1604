// Plane geometry of the turtles: a vector, a bounding box and an affine transform, all doubles.
#pragma once

#include <cfloat>
#include <cstdint>

// Two doubles, or two 32-bit integers, side by side: both coordinates of a point go through the
// same operations in the same order at once. A Vec2 and a DoublePair have the same bytes.
using DoublePair = double __attribute__((vector_size(16)));
using IntPair = std::int32_t __attribute__((vector_size(8)));

struct Vec2 {
    double x = 0.0;
    double y = 0.0;

    Vec2& operator+=(const Vec2& v) {
        x += v.x;
        y += v.y;
        return *this;
    }
    friend Vec2 operator+(Vec2 a, const Vec2& b) { return a += b; }
    friend Vec2 operator-(const Vec2& v) { return {-v.x, -v.y}; }
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// An axis-aligned box; it starts inverted (minimum at the largest double) and grows with each point.
struct Box2 {
    double minX = DBL_MAX;
    double minY = DBL_MAX;
    double maxX = -DBL_MAX;
    double maxY = -DBL_MAX;

    void Add(const Vec2& p) {
        if (p.x < minX)
            minX = p.x;
        if (p.x > maxX)
            maxX = p.x;
        if (p.y < minY)
            minY = p.y;
        if (p.y > maxY)
            maxY = p.y;
    }
    double Width() const { return maxX - minX; }
    double Height() const { return maxY - minY; }
};

// Three rows (m00, m01), (m10, m11), (m20, m21): x' = x·m00 + y·m10 + m20, y' = x·m01 + y·m11 + m21.
struct Affine2 {
    double m00 = 1.0, m01 = 0.0;
    double m10 = 0.0, m11 = 1.0;
    double m20 = 0.0, m21 = 0.0;

    static Affine2 Translation(const Vec2& t) { return {1.0, 0.0, 0.0, 1.0, t.x, t.y}; }
    Vec2 Apply(const Vec2& p) const { return {p.x * m00 + p.y * m10 + m20, p.x * m01 + p.y * m11 + m21}; }
};
