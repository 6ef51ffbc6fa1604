#include "platform/profile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/profile_text.h"

namespace {

// Profile files are small (a document is a few kilobytes); anything larger is not one, and is neither
// read nor rewritten.
constexpr std::size_t kMaxProfileBytes = 1u << 20;

constexpr mode_t kNewProfileMode = 0666;

DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
    if (size == 0)
        return 0;
    const size_t count = std::min<size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return static_cast<DWORD>(count);
}

// Names one after another, each ended by a zero, the list ended by an empty name.
DWORD CopyNameList(const std::vector<std::string>& names, LPSTR buffer, DWORD size) {
    if (size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    size_t used = 0;
    for (const std::string& name : names) {
        if (used + name.size() + 1 <= size - 1) {
            std::memcpy(buffer + used, name.data(), name.size());
            used += name.size();
            buffer[used++] = '\0';
            continue;
        }
        if (used <= size - 2)
            std::memcpy(buffer + used, name.data(), size - 2 - used);
        buffer[size - 2] = '\0';
        buffer[size - 1] = '\0';
        return size - 2;
    }
    buffer[used] = '\0';
    if (used == 0)
        buffer[1] = '\0';
    return static_cast<DWORD>(used);
}

std::string_view FallbackText(LPCSTR fallback) {
    std::string_view text = fallback ? fallback : "";
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Without a readable file there is nothing in it.
ProfileText ReadProfile(LPCSTR file) {
    const FileReadResult read = ReadRegularFile(file, kMaxProfileBytes);
    return ProfileText(read.status == FileReadStatus::Read ? read.bytes : std::string());
}

INT ParseLeadingInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long magnitude = 0;
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<INT>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    }
    const long long value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
    return static_cast<INT>(value);
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names that could not be read back as written: empty, spanning lines, or taken for other syntax.
bool IsWritableSection(std::string_view section) {
    return !section.empty() && !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size,
                               LPCSTR file) {
    if (!buffer || size == 0)
        return 0;
    if (!file)
        return CopyText(FallbackText(fallback), buffer, size);
    const ProfileText profile = ReadProfile(file);
    if (!section)
        return CopyNameList(profile.Sections(), buffer, size);
    if (!key)
        return CopyNameList(profile.Keys(TrimBlanks(section)), buffer, size);
    const auto value = profile.Value(TrimBlanks(section), TrimBlanks(key));
    return CopyText(value ? std::string_view(*value) : FallbackText(fallback), buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file) {
    if (!section || !key || !file)
        return static_cast<UINT>(fallback);
    const auto value = ReadProfile(file).Value(TrimBlanks(section), TrimBlanks(key));
    if (!value || value->empty())
        return static_cast<UINT>(fallback);
    return static_cast<UINT>(ParseLeadingInt(*value));
}

BOOL WritePrivateProfileStringA(LPCSTR sectionText, LPCSTR keyText, LPCSTR value, LPCSTR file) {
    if (!sectionText || !file || !*file)
        return FALSE;
    const std::string_view section = TrimBlanks(sectionText);
    if (!IsWritableSection(section))
        return FALSE;
    const std::string_view key = keyText ? TrimBlanks(keyText) : std::string_view();
    if (keyText && !IsWritableKey(key))
        return FALSE;
    if (value && HasLineBreak(value))
        return FALSE;

    // One read-modify-write at a time in this process, so two threads never lose each other's change.
    static std::mutex writing;
    std::lock_guard<std::mutex> guard(writing);
    const FileReadResult read = ReadRegularFile(file, kMaxProfileBytes);
    if (read.status == FileReadStatus::Refused)
        return FALSE;
    ProfileText profile(read.bytes);
    if (!keyText) {
        if (!profile.DeleteSection(section))
            return TRUE;
    } else if (!value) {
        if (!profile.DeleteKey(section, key))
            return TRUE;
    } else {
        profile.SetValue(section, key, value);
    }
    return ReplaceFileAtomically(file, profile.Bytes(), kNewProfileMode) ? TRUE : FALSE;
}
