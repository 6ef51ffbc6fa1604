// The picture as an SVG 1.1 document, made of the lines the drawing turtle walks: the image's size in
// pixels, the background as a rectangle of the whole image, then the lines in drawing order.
//
// Pixel (x, y) of the raster picture is the square from (x, y) to (x + 1, y + 1) here, and the raster
// samples the line's exact points at pixel corners, so the lines sit half a pixel right of and below
// their exact points (one group's translation); the square pen of an even width reaches half a pixel
// further again. Plain lines are hard-edged with square ends, as the square pen draws them;
// antialiased ones have butt ends, as the antialiased line cuts them. Every line is fully opaque in
// the line colour, whatever its width, as a plotter or a vector editor takes it. Consecutive lines of
// one width that join end to start are one polyline, and a run of lines of one width is one path. A
// polyline back at its start is closed; a plain one that turns back sharply starts again at the turn,
// so both lines keep their square ends there, as the pen's square.
#pragma once

#include <cstdint>
#include <string>

#include "document/svg_path_data.h"
#include "engine/line_target.h"
#include "platform/types.h"

class CSvgPicture final : public CLineTarget {
  public:
    CSvgPicture(SIZE size, COLORREF background, COLORREF line, bool antialiased);

    // A line as the drawing turtle hands it over; a line of width 0 is left out, as the raster leaves
    // it out, and a line reaching further than kSvgReach from the image is cut there.
    void Line(const Vec2& from, const Vec2& to, double width) override;

    // The whole document, with every line received so far.
    std::string Text();

  private:
    void FinishPath();

    bool m_antialiased;
    std::string m_text;  // the head and the finished paths
    CSvgPathData m_path;
    std::int64_t m_pathWidth = 0;  // hundredths of a pixel
};
