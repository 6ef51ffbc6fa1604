// The picture as an SVG 1.1 document, made of the lines the drawing turtle walks (see CVectorLines):
// the image's size in pixels, the background as a rectangle of the whole image, then the lines in
// drawing order, each path of one width, in one group of the line colour moved half a pixel right
// and down. Plain lines are drawn with crisp edges, as the square pen draws them.
#pragma once

#include <cstdint>
#include <string>

#include "document/svg_path_data.h"
#include "document/vector_lines.h"
#include "platform/types.h"

class CSvgPicture final : public CLineTarget, private CVectorPathWriter {
  public:
    CSvgPicture(SIZE size, COLORREF background, COLORREF line, bool antialiased);

    void Line(const Vec2& from, const Vec2& to, double width) override { m_lines.Line(from, to, width); }

    // The whole document, with every line received so far.
    std::string Text();

  private:
    void BeginPath(std::int64_t widthHundredths, bool shifted) override;
    void MoveTo(VectorPoint p) override { m_path.MoveTo(p); }
    void LineTo(VectorPoint p) override { m_path.LineTo(p); }
    void ClosePolyline() override { m_path.ClosePolyline(); }
    void EndPath() override;

    std::string m_text;  // the head and the finished paths
    CSvgPathData m_path;
    CVectorLines m_lines;
};
