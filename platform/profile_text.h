// The text of a profile file held in memory as its lines, each with its own line ending, so that an
// edit changes only the lines it touches and the rest comes back byte for byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Profile files are small (a document is a few kilobytes); anything larger is not one, and is neither
// read nor rewritten.
inline constexpr std::size_t kMaxProfileBytes = 1u << 20;

class ProfileText {
  public:
    explicit ProfileText(std::string_view bytes);

    // The value of the first matching key of the first matching section, without surrounding blanks.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Key names of the first matching section, in file order; empty when there is no such section.
    std::vector<std::string> Keys(std::string_view section) const;
    std::vector<std::string> Sections() const;

    void SetValue(std::string_view section, std::string_view key, std::string_view value);
    // Both return false when there was nothing to delete.
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    std::string Bytes() const;

  private:
    enum class Kind { Other, Section, Key };
    struct Parsed {
        Kind kind = Kind::Other;
        std::string name;   // section or key name, blanks removed
        std::string value;  // key lines only
    };

    Parsed Parse(size_t index) const;
    std::optional<size_t> FindSection(std::string_view section) const;
    size_t SectionEnd(size_t header) const;
    std::optional<size_t> FindKey(size_t header, std::string_view key) const;
    void Terminate(size_t index);

    std::vector<std::string> m_lines;  // each line with its terminator; the last may have none
    std::string m_eol;                 // the line ending used for new lines
};

// Letter-case-insensitive comparison of ASCII names.
bool ProfileNamesEqual(std::string_view a, std::string_view b);
// The text without leading and trailing spaces and tabs.
std::string_view TrimBlanks(std::string_view text);
