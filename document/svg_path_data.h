// The path data ("d") of one SVG path: polylines in hundredths of a pixel, written relative to the
// point before, so short lines take few characters. The positions are kept in whole hundredths, so
// the relative steps add up to the absolute points exactly: nothing drifts along a long polyline.
#pragma once

#include <cstdint>
#include <string>

struct SvgPoint {
    std::int64_t x = 0;  // hundredths of a pixel
    std::int64_t y = 0;
    friend bool operator==(const SvgPoint&, const SvgPoint&) = default;
};

class CSvgPathData {
  public:
    // Starts a new polyline at `p` (the first one absolute, later ones relative), ending the last one.
    void MoveTo(SvgPoint p);
    // Continues the polyline to `p`; a step along an axis is written as "h" or "v".
    void LineTo(SvgPoint p);
    // Ends the polyline; one of three lines or more that came back to its start is closed ("z"), so
    // that its last line joins its first as every other two lines join, instead of leaving two loose
    // ends on one point.
    void EndPolyline();

    bool Empty() const { return m_text.empty(); }
    SvgPoint Current() const { return m_current; }
    // The last line's step from its start to its end; none at the start of a polyline.
    SvgPoint LastStep() const { return m_lastStep; }
    const std::string& Text() const { return m_text; }
    void Clear();

  private:
    // Appends a command letter, unless the numbers that follow would continue the last command.
    void Command(char letter);
    void Number(std::int64_t hundredths);

    std::string m_text;
    SvgPoint m_current;
    SvgPoint m_start;  // where the polyline began
    SvgPoint m_lastStep;
    std::size_t m_lines = 0;  // lines of some length in the polyline so far
    char m_last = 0;          // the command the next numbers would continue without a letter
};
