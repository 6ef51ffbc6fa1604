// The drawing turtle's lines made into the paths of a vector picture, for every vector format alike.
//
// Pixel (x, y) of the raster picture is the square from (x, y) to (x + 1, y + 1) in a vector
// picture, and the raster samples the line's exact points at pixel corners, so the lines sit half a
// pixel right of and below their exact points (one translation for the whole picture, the format's
// own); the square pen of an even width reaches half a pixel further again (a path that says so).
// Plain lines are hard-edged with square ends, as the square pen draws them; antialiased ones have
// butt ends, as the antialiased line cuts them; joins are mitred up to a miter limit of 4. Every line
// is fully opaque in the line colour, whatever its width, as a plotter or a vector editor takes it.
// Consecutive lines of one width that join end to start are one polyline, and a run of lines of one
// width is one path. A polyline back at its start is closed; a plain one that turns back sharply
// starts again at the turn, so both lines keep their square ends there, as the pen's square.
#pragma once

#include <cstddef>
#include <cstdint>

#include "document/vector_point.h"
#include "engine/line_target.h"

// What a vector format is handed: paths of one width, each of polylines, in drawing order.
class CVectorPathWriter {
  public:
    // A path of lines `widthHundredths` hundredths of a pixel wide begins; `shifted`: it lies half a
    // pixel further right and down (the square pen of an even width).
    virtual void BeginPath(std::int64_t widthHundredths, bool shifted) = 0;
    // A polyline starts at `p`.
    virtual void MoveTo(VectorPoint p) = 0;
    // The polyline goes on to `p`; a step of no length is the pen's square of a line of no length.
    virtual void LineTo(VectorPoint p) = 0;
    // The polyline came back to its start and closes there.
    virtual void ClosePolyline() = 0;
    virtual void EndPath() = 0;

  protected:
    ~CVectorPathWriter() = default;
};

class CVectorLines final : public CLineTarget {
  public:
    CVectorLines(CVectorPathWriter& writer, bool antialiased);

    // A line as the drawing turtle hands it over; a line of width 0 is left out, as the raster leaves
    // it out, and a line reaching further than kSvgReach from the image is cut there.
    void Line(const Vec2& from, const Vec2& to, double width) override;

    // Ends the path in progress; the writer has every line received so far afterwards.
    void Finish();

  private:
    void MoveTo(VectorPoint p);
    void LineTo(VectorPoint p);
    void EndPolyline();

    CVectorPathWriter& m_writer;
    bool m_antialiased;
    bool m_pathOpen = false;       // the writer has begun a path and not ended it
    std::int64_t m_pathWidth = 0;  // hundredths of a pixel
    VectorPoint m_current;
    VectorPoint m_start;      // where the polyline began
    VectorPoint m_lastStep;   // the last line's step from its start to its end; none at a polyline's start
    std::size_t m_lines = 0;  // lines of some length in the polyline so far
};
