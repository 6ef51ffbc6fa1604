// The picture as a PDF document of one page, through cairo's PDF surface: the page has the image's
// size with one pixel one point, the background fills it, and the lines are the very paths the SVG
// picture gets (CVectorLines), with the same widths, caps, joins and colour.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "document/vector_lines.h"
#include "platform/types.h"

struct CairoFunctions;
struct _cairo;
struct _cairo_surface;

class CPdfPicture final : public CLineTarget, private CVectorPathWriter {
  public:
    // A picture that cannot be made (cairo missing, a page it refuses) takes lines and draws none;
    // Finish then tells why.
    CPdfPicture(SIZE size, COLORREF background, COLORREF line, bool antialiased);
    ~CPdfPicture();
    CPdfPicture(const CPdfPicture&) = delete;
    CPdfPicture& operator=(const CPdfPicture&) = delete;

    void Line(const Vec2& from, const Vec2& to, double width) override;

    // The whole file, with every line received so far; nothing, with the reason in `error`, when
    // cairo could not make it. The picture takes no more lines afterwards.
    std::optional<std::string> Finish(std::string& error);

  private:
    void BeginPath(std::int64_t widthHundredths, bool shifted) override;
    void MoveTo(VectorPoint p) override;
    void LineTo(VectorPoint p) override;
    void ClosePolyline() override;
    void EndPath() override;

    const CairoFunctions* m_cairo = nullptr;
    std::string m_problem;  // why there is no picture
    std::string m_bytes;    // the file as cairo writes it
    _cairo_surface* m_surface = nullptr;
    _cairo* m_context = nullptr;
    VectorPoint m_current;  // where the polyline is
    CVectorLines m_lines;
};
