/*
 * Formats branches as lines that each instantiate the _vetka_ prototype. WriteBranch formats all
 * its numbers anew, while CBranchRecordWriter remembers the last end point and width with their
 * texts and formats only what changed. Both finish in AppendBranchRecord, so the layout is the
 * same.
 */
#include "engine/branch_record.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace {

bool SameBits(double a, double b) {
    // Bits rather than values, because 0.0 == -0.0 although they print as "0" and "-0"; reused
    // text must be exactly what formatting would give.
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(const Vec3& a, const Vec3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

// The %g conversion at the default stream precision, always with the C locale's full stop.
char* FormatSceneNumber(char* first, char* last, double value) {
    return std::to_chars(first, last, value, std::chars_format::general, 6).ptr;
}

}  // namespace

void AppendSceneNumber(std::string& out, double value) {
    char digits[32];
    out.append(digits, FormatSceneNumber(digits, digits + sizeof digits, value));
}

void CSceneNumbers::Append(double value) {
    if (m_length != 0)
        m_text[m_length++] = ' ';
    // to_chars writes no terminating null, so m_length alone marks the end of the text.
    m_length = FormatSceneNumber(m_text + m_length, m_text + sizeof m_text, value) - m_text;
}

void CSceneNumbers::SetPoint(const Vec3& p) {
    m_length = 0;
    Append(p.x);
    Append(p.y);
    Append(p.z);
}

void CSceneNumbers::SetWidth(double width) {
    m_length = 0;
    Append(width);
    Append(width);
}

void AppendBranchRecord(std::string& out, const CSceneNumbers& start, const CSceneNumbers& end,
                        const CSceneNumbers& width) {
    out += "_vetka_ {spine [";
    out += start.View();
    out += ", ";
    out += end.View();
    out += "]scale [";
    out += width.View();
    out += "]}\n";
}

void WriteBranch(std::string& out, const Vec3& start, const Vec3& end, double width, COLORREF /*colour*/) {
    CSceneNumbers startText, endText, widthText;
    startText.SetPoint(start);
    endText.SetPoint(end);
    widthText.SetWidth(width);
    AppendBranchRecord(out, startText, endText, widthText);
}

void CBranchRecordWriter::Branch(const Vec3& from, const Vec3& to, double width) {
    if (!m_endValid || !SameBits(from, m_end)) {
        m_startText.SetPoint(from);
    } else {
        // Taken over before SetPoint below replaces m_endText with the new end.
        m_startText = m_endText;
    }
    m_end = to;
    m_endText.SetPoint(to);
    m_endValid = true;
    // m_width starts at 0.0, so without the flag a first branch of width 0 would match it and be
    // written with an empty scale.
    if (!m_widthValid || !SameBits(width, m_width)) {
        m_width = width;
        m_widthText.SetWidth(width);
        m_widthValid = true;
    }
    AppendBranchRecord(m_out, m_startText, m_endText, m_widthText);
}
