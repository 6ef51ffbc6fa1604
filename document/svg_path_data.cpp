#include "document/svg_path_data.h"

#include "document/svg_number.h"

void CSvgPathData::MoveTo(VectorPoint p) {
    if (m_text.empty()) {
        m_text += 'M';
        Number(p.x);
        Number(p.y);
        m_last = 0;  // pairs after "M" would be absolute lines
    } else {
        Command('m');
        Number(p.x - m_current.x);
        Number(p.y - m_current.y);
        m_last = 'l';  // pairs after "m" are relative lines
    }
    m_current = p;
}

void CSvgPathData::LineTo(VectorPoint p) {
    const std::int64_t dx = p.x - m_current.x, dy = p.y - m_current.y;
    if (dy == 0 && dx != 0) {
        Command('h');
        Number(dx);
    } else if (dx == 0 && dy != 0) {
        Command('v');
        Number(dy);
    } else {
        Command('l');
        Number(dx);
        Number(dy);
    }
    m_current = p;
}

void CSvgPathData::ClosePolyline() {
    m_text += 'z';
    m_last = 0;  // numbers cannot follow "z"
}

void CSvgPathData::Clear() {
    m_text.clear();
    m_current = {};
    m_last = 0;
}

void CSvgPathData::Command(char letter) {
    if (letter != m_last) {
        m_text += letter;
        m_last = letter;
    }
}

void CSvgPathData::Number(std::int64_t hundredths) {
    // A letter or a minus sign separates numbers by itself; otherwise a space does.
    const char before = m_text.back();
    if (before >= '0' && before <= '9' && hundredths >= 0)
        m_text += ' ';
    AppendHundredths(m_text, hundredths);
}
