/*
 * Holds a profile as a list of raw lines and edits it without disturbing the lines it does not
 * touch. The constructor splits the bytes after each newline, and Bytes joins the lines again.
 * Nothing parsed is stored: searches call Parse on each line as they go, so edits to the list need
 * no second record kept in step. Lookups and edits first find the section's header, then work on
 * the lines up to the next header.
 */
#include "platform/profile_text.h"

#include <algorithm>

#include "platform/ascii.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The line without its terminator.
std::string_view Content(const std::string& line) {
    std::string_view text = line;
    // The order matters: the carriage return becomes the last character only once the newline is
    // gone.
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool ProfileNamesEqual(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

ProfileText::ProfileText(std::string_view bytes) {
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t newline = bytes.find('\n', start);
        const size_t end = newline == std::string_view::npos ? bytes.size() : newline + 1;
        // The line keeps its terminator and is never empty, which Terminate relies on when it
        // reads the last character. "a\nb" gives "a\n" and "b".
        m_lines.emplace_back(bytes.substr(start, end - start));
        start = end;
    }
    // New lines end as the file's first line does.
    const std::string_view first = m_lines.empty() ? std::string_view() : std::string_view(m_lines[0]);
    m_eol = first.ends_with("\r\n") ? "\r\n" : "\n";
}

ProfileText::Parsed ProfileText::Parse(size_t index) const {
    std::string_view text = Content(m_lines[index]);
    if (index == 0 && text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    text = TrimBlanks(text);
    Parsed parsed;
    // Blank lines and comments return the default Parsed, as do lines without an equals sign
    // further down.
    if (text.empty() || text.front() == ';')
        return parsed;
    if (text.front() == '[') {
        const size_t close = text.find(']');
        parsed.kind = Kind::Section;
        // Text after the bracket is ignored and a missing bracket is tolerated: "[ Main ] x" and
        // "[Main" both give "Main".
        parsed.name = TrimBlanks(text.substr(1, close == std::string_view::npos ? text.npos : close - 1));
        return parsed;
    }
    // The first equals sign divides the line, so "a = b=c" has the name "a" and the value "b=c".
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return parsed;
    parsed.kind = Kind::Key;
    parsed.name = TrimBlanks(text.substr(0, equals));
    parsed.value = TrimBlanks(text.substr(equals + 1));
    return parsed;
}

std::optional<size_t> ProfileText::FindSection(std::string_view section) const {
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed parsed = Parse(i);
        // The first match wins: when a section name occurs twice, lookups and edits reach only the
        // earlier one.
        if (parsed.kind == Kind::Section && ProfileNamesEqual(parsed.name, section))
            return i;
    }
    return std::nullopt;
}

// Gives the index just past the section's last line, which is the number of lines for the last
// section.
size_t ProfileText::SectionEnd(size_t header) const {
    size_t i = header + 1;
    while (i < m_lines.size() && Parse(i).kind != Kind::Section) ++i;
    return i;
}

std::optional<size_t> ProfileText::FindKey(size_t header, std::string_view key) const {
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        const Parsed parsed = Parse(i);
        if (parsed.kind == Kind::Key && ProfileNamesEqual(parsed.name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileText::Value(std::string_view section, std::string_view key) const {
    const auto header = FindSection(section);
    if (!header)
        return std::nullopt;
    const auto line = FindKey(*header, key);
    if (!line)
        return std::nullopt;
    // An empty value is returned as an empty string, distinct from the nullopt of a missing key.
    return Parse(*line).value;
}

std::vector<std::string> ProfileText::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    const auto header = FindSection(section);
    if (!header)
        return keys;
    const size_t end = SectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i) {
        Parsed parsed = Parse(i);
        // Names keep the file's order and spelling, and repeated keys are listed each time.
        if (parsed.kind == Kind::Key)
            keys.push_back(std::move(parsed.name));
    }
    return keys;
}

std::vector<std::string> ProfileText::Sections() const {
    std::vector<std::string> sections;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        Parsed parsed = Parse(i);
        if (parsed.kind == Kind::Section)
            sections.push_back(std::move(parsed.name));
    }
    return sections;
}

void ProfileText::Terminate(size_t index) {
    // A last line without a newline would otherwise run together with the line put after it.
    if (m_lines[index].back() != '\n')
        m_lines[index] += m_eol;
}

void ProfileText::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    const std::string line = std::string(key) + "=" + std::string(value) + m_eol;
    const auto header = FindSection(section);
    if (!header) {
        if (!m_lines.empty())
            Terminate(m_lines.size() - 1);
        m_lines.push_back("[" + std::string(section) + "]" + m_eol);
        m_lines.push_back(line);
        return;
    }
    if (const auto existing = FindKey(*header, key)) {
        // Keep the key as the file spells it, and the line's own ending.
        std::string& old = m_lines[*existing];
        const size_t equals = old.find('=');
        // Content returns the front part of the line, so what follows its length is the
        // terminator, possibly none. With the value "new", "Key = old\r\n" becomes "Key =new\r\n".
        const std::string_view ending = std::string_view(old).substr(Content(old).size());
        old = old.substr(0, equals + 1) + std::string(value) + std::string(ending);
        return;
    }
    // Append after the section's last line that is not blank, so blank lines before the next
    // section stay where they are.
    size_t last = *header;
    const size_t end = SectionEnd(*header);
    // Comments count as not blank. For "[A]", "x=1", "", "[B]" last ends at 1, so the new key goes
    // to index 2, before the blank line.
    for (size_t i = *header + 1; i < end; ++i) {
        if (!TrimBlanks(Content(m_lines[i])).empty())
            last = i;
    }
    Terminate(last);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(last + 1), line);
}

bool ProfileText::DeleteKey(std::string_view section, std::string_view key) {
    const auto header = FindSection(section);
    if (!header)
        return false;
    const auto line = FindKey(*header, key);
    if (!line)
        return false;
    // Only the first matching line goes; a later duplicate of the key then becomes the one that
    // lookups find.
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*line));
    return true;
}

bool ProfileText::DeleteSection(std::string_view section) {
    const auto header = FindSection(section);
    if (!header)
        return false;
    const size_t end = SectionEnd(*header);
    // A byte-order mark on the header line belongs to the file, not to the section.
    const bool keepMark = *header == 0 && m_lines[0].starts_with(kByteOrderMark);
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*header),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(end));
    if (keepMark)
        m_lines.insert(m_lines.begin(), std::string(kByteOrderMark));
    return true;
}

std::string ProfileText::Bytes() const {
    std::string bytes;
    // Each line carries its own ending, so untouched lines come back byte for byte, mixed endings
    // included.
    for (const std::string& line : m_lines) bytes += line;
    return bytes;
}
