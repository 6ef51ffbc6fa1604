/*
 * Builds an SVG text piece by piece: the constructor writes the head and opens the line group, and
 * each line goes to m_lines, which calls back here to begin, fill and end paths. Path data gathers
 * in m_path until its path ends.
 */
#include "document/svg_picture.h"

#include <cstdio>

#include "document/svg_number.h"

namespace {

// Red is the low byte, so 255 gives "#ff0000"; eight characters hold that and the terminating
// null.
std::string ColourText(COLORREF colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

}  // namespace

CSvgPicture::CSvgPicture(SIZE size, COLORREF background, COLORREF line, bool antialiased)
    : m_lines(*this, antialiased) {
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

// The closing tags go only into the returned copy; m_text stays open for further paths.
std::string CSvgPicture::Text() {
    m_lines.Finish();
    return m_text + "</g>\n</svg>\n";
}

void CSvgPicture::BeginPath(std::int64_t widthHundredths, bool shifted) {
    m_text += "<path stroke-width=\"";
    AppendHundredths(m_text, widthHundredths);
    m_text += "\"";
    if (shifted)
        m_text += " transform=\"translate(.5 .5)\"";
    m_text += " d=\"";
}

void CSvgPicture::EndPath() {
    m_text += m_path.Text();
    m_text += "\"/>\n";
    // An empty m_path makes the next path start with an absolute "M".
    m_path.Clear();
}
