#include "platform/profile_snapshot.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace {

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
    // A name needs its own zero and must leave one byte for the list's. With "ab", "cd" and size
    // 6, the first name takes 3 bytes and the second no longer fits, so only "c" is copied, bytes
    // 4 and 5 become zero and 4 is returned.
    for (const std::string& name : names) {
        if (used + name.size() + 1 <= size - 1) {
            std::memcpy(buffer + used, name.data(), name.size());
            used += name.size();
            buffer[used++] = '\0';
            continue;
        }
        // used can already be size - 1, and size - 2 - used would then wrap round.
        if (used <= size - 2)
            std::memcpy(buffer + used, name.data(), size - 2 - used);
        buffer[size - 2] = '\0';
        buffer[size - 1] = '\0';
        return size - 2;
    }
    buffer[used] = '\0';
    // An empty list still ends in two zeros; size is at least 2 here.
    if (used == 0)
        buffer[1] = '\0';
    return static_cast<DWORD>(used);
}

std::string_view FallbackText(LPCSTR fallback) {
    std::string_view text = fallback ? fallback : "";
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

INT ParseLeadingInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long magnitude = 0;
    constexpr long long kLimit = static_cast<long long>(std::numeric_limits<INT>::max()) + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Limiting at every digit keeps a long number from overflowing. The limit is 2147483648,
        // which only a negative result may reach.
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    }
    const long long value = negative ? -magnitude : std::min(magnitude, kLimit - 1);
    return static_cast<INT>(value);
}

// Without a readable file there is nothing in it.
std::string ProfileBytes(LPCSTR file) {
    if (!file)
        return {};
    FileReadResult read = ReadRegularFile(file, kMaxProfileBytes);
    return read.status == FileReadStatus::Read ? std::move(read.bytes) : std::string();
}

}  // namespace

CProfileSnapshot::CProfileSnapshot(LPCSTR file) : m_text(ProfileBytes(file)) {}

CProfileSnapshot CProfileSnapshot::OfBytes(std::string_view bytes) {
    return CProfileSnapshot(ProfileText(bytes));
}

DWORD CProfileSnapshot::GetString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer,
                                  DWORD size) const {
    if (!buffer || size == 0)
        return 0;
    if (!section)
        return CopyNameList(m_text.Sections(), buffer, size);
    if (!key)
        return CopyNameList(m_text.Keys(TrimBlanks(section)), buffer, size);
    const auto value = m_text.Value(TrimBlanks(section), TrimBlanks(key));
    // A key with an empty value gives the empty text; the fallback stands in for a missing one.
    return CopyText(value ? std::string_view(*value) : FallbackText(fallback), buffer, size);
}

UINT CProfileSnapshot::GetInt(LPCSTR section, LPCSTR key, INT fallback) const {
    if (!section || !key)
        return static_cast<UINT>(fallback);
    const auto value = m_text.Value(TrimBlanks(section), TrimBlanks(key));
    if (!value || value->empty())
        return static_cast<UINT>(fallback);
    // A negative number wraps: -1 is returned as 4294967295.
    return static_cast<UINT>(ParseLeadingInt(*value));
}
