#include "document/vector_lines.h"

#include <algorithm>

#include "document/svg_number.h"

namespace {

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
bool TurnsBackSharply(VectorPoint before, VectorPoint p, VectorPoint q) {
    const double ax = static_cast<double>(before.x), ay = static_cast<double>(before.y);
    const double bx = static_cast<double>(q.x - p.x), by = static_cast<double>(q.y - p.y);
    constexpr double kCosLimit = 0.875;  // cos(2 asin(1/4))
    const double dot = ax * bx + ay * by;
    return dot < 0.0 && dot * dot > kCosLimit * kCosLimit * (ax * ax + ay * ay) * (bx * bx + by * by);
}

VectorPoint ToVectorPoint(const Vec2& p) {
    return {ToHundredths(p.x), ToHundredths(p.y)};
}

}  // namespace

CVectorLines::CVectorLines(CVectorPathWriter& writer, bool antialiased)
    : m_writer(writer), m_antialiased(antialiased) {}

void CVectorLines::Line(const Vec2& from, const Vec2& to, double width) {
    if (!(width > 0.0))
        return;
    Vec2 a = from, b = to;
    if (!CutToReach(a, b))
        return;
    const VectorPoint p = ToVectorPoint(a), q = ToVectorPoint(b);
    // A width that rounds to no hundredth still draws a trace of colour in the raster.
    const std::int64_t hundredths = std::max<std::int64_t>(1, ToHundredths(std::min(width, kSvgReach)));
    if (!m_pathOpen || hundredths != m_pathWidth) {
        Finish();
        m_pathWidth = hundredths;
    }
    if (!m_pathOpen || p != m_current || (!m_antialiased && TurnsBackSharply(m_lastStep, p, q))) {
        // A line of no length draws nothing with butt ends, and one pen square with square ends.
        if (p == q && m_antialiased)
            return;
        MoveTo(p);
        if (p == q)
            LineTo(q);
    }
    if (q != p)
        LineTo(q);
}

void CVectorLines::Finish() {
    if (!m_pathOpen)
        return;
    EndPolyline();
    m_writer.EndPath();
    m_pathOpen = false;
}

void CVectorLines::MoveTo(VectorPoint p) {
    if (m_pathOpen) {
        EndPolyline();
    } else {
        // The square pen of an even width reaches a pixel further right and down than left and up.
        m_writer.BeginPath(m_pathWidth, !m_antialiased && m_pathWidth % 200 == 0);
        m_pathOpen = true;
    }
    m_writer.MoveTo(p);
    m_current = p;
    m_start = p;
    m_lastStep = {};
    m_lines = 0;
}

void CVectorLines::LineTo(VectorPoint p) {
    m_writer.LineTo(p);
    m_lastStep = {p.x - m_current.x, p.y - m_current.y};
    if (p != m_current)
        ++m_lines;
    m_current = p;
}

// A polyline of three lines or more that came back to its start is closed.
void CVectorLines::EndPolyline() {
    if (m_lines >= 3 && m_current == m_start)
        m_writer.ClosePolyline();
    m_lines = 0;
}
