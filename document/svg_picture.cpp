#include "document/svg_picture.h"

#include <algorithm>
#include <cstdio>

#include "document/svg_number.h"

namespace {

std::string Hundredths(std::int64_t value) {
    std::string text;
    AppendHundredths(text, value);
    return text;
}

std::string ColourText(COLORREF colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

// Cuts the line from a to b to the square of ±kSvgReach; false when nothing of it is inside. The
// line is followed as a + u·h with h half the way from a to b (u from 0 to 2), so no difference of
// two finite coordinates overflows. An end outside goes onto the edge the line crosses there: that
// edge's coordinate exactly, the other from the line's slope, so that even ends at the largest
// doubles are cut to the right points. A line inside is left exactly as it is.
bool CutToReach(Vec2& a, Vec2& b) {
    struct Edge {
        bool vertical = false;  // x = value, else y = value
        double value = 0.0;
    };
    const double hx = b.x * 0.5 - a.x * 0.5, hy = b.y * 0.5 - a.y * 0.5;
    double from = 0.0, to = 2.0;
    Edge entry, exit;
    // Keeps the part where p·u <= q, the part inside `edge`.
    const auto keep = [&](double p, double q, Edge edge) {
        if (p == 0.0)
            return q >= 0.0;
        const double u = q / p;
        if (p < 0.0) {
            if (u > to)
                return false;
            if (u > from) {
                from = u;
                entry = edge;
            }
        } else {
            if (u < from)
                return false;
            if (u < to) {
                to = u;
                exit = edge;
            }
        }
        return true;
    };
    if (!keep(-hx, a.x + kSvgReach, {true, -kSvgReach}) || !keep(hx, kSvgReach - a.x, {true, kSvgReach}) ||
        !keep(-hy, a.y + kSvgReach, {false, -kSvgReach}) || !keep(hy, kSvgReach - a.y, {false, kSvgReach})) {
        return false;
    }
    const auto onEdge = [&](const Vec2& p, const Edge& edge) -> Vec2 {
        if (edge.vertical)
            return {edge.value, std::clamp(p.y + (edge.value - p.x) * (hy / hx), -kSvgReach, kSvgReach)};
        return {std::clamp(p.x + (edge.value - p.y) * (hx / hy), -kSvgReach, kSvgReach), edge.value};
    };
    const Vec2 start = a, end = b;
    if (from > 0.0)
        a = onEdge(start, entry);
    if (to < 2.0)
        b = onEdge(end, exit);
    return true;
}

// Whether the line from p to q turns back from the step before it so sharply that a mitred join
// would be cut flat (past the miter limit of 4, an angle below 29 degrees between the two lines).
// The square pen stamps a whole square on that corner; two lines that end there with square ends
// cover it as the pen does.
bool TurnsBackSharply(SvgPoint before, SvgPoint p, SvgPoint q) {
    const double ax = static_cast<double>(before.x), ay = static_cast<double>(before.y);
    const double bx = static_cast<double>(q.x - p.x), by = static_cast<double>(q.y - p.y);
    constexpr double kCosLimit = 0.875;  // cos(2 asin(1/4))
    const double dot = ax * bx + ay * by;
    return dot < 0.0 && dot * dot > kCosLimit * kCosLimit * (ax * ax + ay * ay) * (bx * bx + by * by);
}

SvgPoint ToSvgPoint(const Vec2& p) {
    return {ToHundredths(p.x), ToHundredths(p.y)};
}

}  // namespace

CSvgPicture::CSvgPicture(SIZE size, COLORREF background, COLORREF line, bool antialiased)
    : m_antialiased(antialiased) {
    const std::string width = std::to_string(size.cx), height = std::to_string(size.cy);
    m_text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
        "\">\n"
        "<rect width=\"" +
        width + "\" height=\"" + height + "\" fill=\"" + ColourText(background) +
        "\"/>\n"
        "<g fill=\"none\" stroke=\"" +
        ColourText(line) + "\"" +
        (antialiased
             ? " stroke-linecap=\"butt\" stroke-linejoin=\"miter\""
             : " stroke-linecap=\"square\" stroke-linejoin=\"miter\" shape-rendering=\"crispEdges\"") +
        " transform=\"translate(.5 .5)\">\n";
}

void CSvgPicture::Line(const Vec2& from, const Vec2& to, double width) {
    if (!(width > 0.0))
        return;
    Vec2 a = from, b = to;
    if (!CutToReach(a, b))
        return;
    const SvgPoint p = ToSvgPoint(a), q = ToSvgPoint(b);
    // A width that rounds to no hundredth still draws a trace of colour in the raster.
    const std::int64_t hundredths = std::max<std::int64_t>(1, ToHundredths(std::min(width, kSvgReach)));
    if (m_path.Empty() || hundredths != m_pathWidth) {
        FinishPath();
        m_pathWidth = hundredths;
    }
    if (m_path.Empty() || p != m_path.Current() ||
        (!m_antialiased && TurnsBackSharply(m_path.LastStep(), p, q))) {
        // A line of no length draws nothing with butt ends, and one pen square with square ends.
        if (p == q && m_antialiased)
            return;
        m_path.MoveTo(p);
        if (p == q)
            m_path.LineTo(q);
    }
    if (q != p)
        m_path.LineTo(q);
}

std::string CSvgPicture::Text() {
    FinishPath();
    return m_text + "</g>\n</svg>\n";
}

void CSvgPicture::FinishPath() {
    if (m_path.Empty())
        return;
    m_path.EndPolyline();
    m_text += "<path stroke-width=\"" + Hundredths(m_pathWidth) + "\"";
    // The square pen of an even width reaches a pixel further right and down than left and up.
    if (!m_antialiased && m_pathWidth % 200 == 0)
        m_text += " transform=\"translate(.5 .5)\"";
    m_text += " d=\"";
    m_text += m_path.Text();
    m_text += "\"/>\n";
    m_path.Clear();
}
