// The path data ("d") of one SVG path: polylines in hundredths of a pixel, written relative to the
// point before, so short lines take few characters. The positions are kept in whole hundredths, so
// the relative steps add up to the absolute points exactly: nothing drifts along a long polyline.
#pragma once

#include <string>

#include "document/vector_point.h"

class CSvgPathData {
  public:
    // Starts a new polyline at `p` (the first one absolute, later ones relative).
    void MoveTo(VectorPoint p);
    // Continues the polyline to `p`; a step along an axis is written as "h" or "v".
    void LineTo(VectorPoint p);
    // Closes the polyline ("z"), which is back at its start: its last line then joins its first as
    // every other two lines join, instead of leaving two loose ends on one point.
    void ClosePolyline();

    const std::string& Text() const { return m_text; }
    void Clear();

  private:
    // Appends a command letter, unless the numbers that follow would continue the last command.
    void Command(char letter);
    void Number(std::int64_t hundredths);

    std::string m_text;
    VectorPoint m_current;
    char m_last = 0;  // the command the next numbers would continue without a letter
};
