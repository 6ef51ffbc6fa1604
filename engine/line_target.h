// What receives the drawing turtle's lines when they go somewhere else than into an image, such as a
// vector file: the same walk, the same mapping and the same widths as an image gets.
#pragma once

#include "engine/geometry2.h"

class CLineTarget {
  public:
    // One F move, from its start to its end in image pixel coordinates before any rounding (the
    // mapping's ToImageExact), in drawing order. `width` is the width an image is given: the square
    // pen's whole pixels, floor(width + 0.5), for plain lines, and the thinned width itself for
    // antialiased ones. Only lines with finite ends and a finite width arrive.
    virtual void Line(const Vec2& from, const Vec2& to, double width) = 0;

  protected:
    ~CLineTarget() = default;
};
