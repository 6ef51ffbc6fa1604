#include "document/pdf_picture.h"

#include "document/cairo_functions.h"

namespace {

constexpr double kMiterLimit = 4.0;  // SVG's, which the vector lines are made for
// PDF paints no caps on a line of no length, where the square pen stamps its square: such a line
// goes this much of a pixel to the right, so its square caps make that square (and the line after it
// starts that much further right, far less than a reader's pixel).
constexpr double kNoLengthStep = 1.0 / 256.0;

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

double Pixels(std::int64_t hundredths) {
    return static_cast<double>(hundredths) / 100.0;
}

void SetColour(const CairoFunctions& cairo, cairo_t* context, COLORREF colour) {
    cairo.cairo_set_source_rgb(context, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0,
                               GetBValue(colour) / 255.0);
}

}  // namespace

CPdfPicture::CPdfPicture(SIZE size, COLORREF background, COLORREF line, bool antialiased)
    : m_lines(*this, antialiased) {
    m_cairo = LoadFunctions<CairoFunctions>(m_problem);
    if (m_cairo == nullptr)
        return;
    const CairoFunctions& cairo = *m_cairo;
    // A table LoadFunctions returns holds every function; the analyzer does not follow the search in
    // its member initialiser.
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
    m_surface = cairo.cairo_pdf_surface_create_for_stream(AppendBytes, &m_bytes, size.cx, size.cy);
    cairo.cairo_pdf_surface_set_metadata(m_surface, CAIRO_PDF_METADATA_CREATOR, "Tendril");
    m_context = cairo.cairo_create(m_surface);
    SetColour(cairo, m_context, background);
    cairo.cairo_rectangle(m_context, 0, 0, size.cx, size.cy);
    cairo.cairo_fill(m_context);
    SetColour(cairo, m_context, line);
    cairo.cairo_translate(m_context, 0.5, 0.5);
    cairo.cairo_set_line_cap(m_context, antialiased ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_SQUARE);
    cairo.cairo_set_line_join(m_context, CAIRO_LINE_JOIN_MITER);
    cairo.cairo_set_miter_limit(m_context, kMiterLimit);
}

CPdfPicture::~CPdfPicture() {
    if (m_context != nullptr)
        m_cairo->cairo_destroy(m_context);
    if (m_surface != nullptr)
        m_cairo->cairo_surface_destroy(m_surface);
}

void CPdfPicture::Line(const Vec2& from, const Vec2& to, double width) {
    if (m_context != nullptr)
        m_lines.Line(from, to, width);
}

std::optional<std::string> CPdfPicture::Finish(std::string& error) {
    if (m_context == nullptr) {
        error = m_problem.empty() ? "the PDF picture was finished already" : m_problem;
        return std::nullopt;
    }
    m_lines.Finish();
    const CairoFunctions& cairo = *m_cairo;
    const cairo_status_t drawn = cairo.cairo_status(m_context);
    cairo.cairo_destroy(m_context);
    m_context = nullptr;
    cairo.cairo_surface_finish(m_surface);
    const cairo_status_t written = cairo.cairo_surface_status(m_surface);
    cairo.cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    if (drawn != CAIRO_STATUS_SUCCESS || written != CAIRO_STATUS_SUCCESS) {
        error = "cairo could not make the PDF picture";
        return std::nullopt;
    }
    return std::move(m_bytes);
}

void CPdfPicture::BeginPath(std::int64_t widthHundredths, bool shifted) {
    m_cairo->cairo_save(m_context);
    if (shifted)
        m_cairo->cairo_translate(m_context, 0.5, 0.5);
    m_cairo->cairo_set_line_width(m_context, Pixels(widthHundredths));
}

void CPdfPicture::MoveTo(VectorPoint p) {
    m_cairo->cairo_move_to(m_context, Pixels(p.x), Pixels(p.y));
    m_current = p;
}

void CPdfPicture::LineTo(VectorPoint p) {
    const double step = p == m_current ? kNoLengthStep : 0.0;
    m_cairo->cairo_line_to(m_context, Pixels(p.x) + step, Pixels(p.y));
    m_current = p;
}

void CPdfPicture::ClosePolyline() {
    m_cairo->cairo_close_path(m_context);
}

void CPdfPicture::EndPath() {
    m_cairo->cairo_stroke(m_context);
    m_cairo->cairo_restore(m_context);
}
