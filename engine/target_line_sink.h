// Where the drawing turtle's lines go when a line target receives them: the exact points always, and
// the width an image would be given in the same line style.
#pragma once

#include "engine/geometry2.h"
#include "engine/line_target.h"

template <bool kAntialiased>
class CTargetLineSink {
  public:
    static constexpr bool kPixelEnds = false;
    static constexpr bool kPixelWidth = !kAntialiased;

    explicit CTargetLineSink(CLineTarget& target) : m_target(target) {}

    bool Ready() const { return true; }
    void Line(const Vec2& a, const Vec2& b, double width) { m_target.Line(a, b, width); }
    void EnterGroup() {}
    void LeaveGroup() {}

  private:
    CLineTarget& m_target;
};
