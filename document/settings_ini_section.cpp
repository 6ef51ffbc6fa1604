/*
 * Answers reads of one section from a snapshot of the file that is made on demand and shared by
 * all reads. The Read methods are built on the Get methods, and integers are written through the
 * deriving class's WriteString.
 */
#include "document/settings_ini_section.h"

#include <vector>

#include "support/formatting.h"

namespace {

constexpr DWORD kTextBuffer = 1024;
constexpr DWORD kKeyListBuffer = 4096;
constexpr const char* kDefaultSection = "Main";

}  // namespace

CIniSettingsSection::CIniSettingsSection(std::string filePath, std::string section)
    : m_strSection(section.empty() ? kDefaultSection : std::move(section)),
      m_strFilePath(std::move(filePath)) {}

// Made at the first read and again at the first one after ForgetReads; the reference is valid only
// until then.
const CProfileSnapshot& CIniSettingsSection::Snapshot() {
    if (!m_snapshot)
        m_snapshot.emplace(m_strFilePath.c_str());
    return *m_snapshot;
}

void CIniSettingsSection::ReadString(const std::string& key, std::string& value) {
    // The current value is passed as the fallback, so a missing key keeps it.
    value = GetString(key, value);
}

std::string CIniSettingsSection::GetString(const std::string& key, const std::string& fallback) {
    // The result passes through this buffer, so it is never longer than 1024 bytes.
    char buffer[kTextBuffer];
    const DWORD length =
        Snapshot().GetString(m_strSection.c_str(), key.c_str(), fallback.c_str(), buffer, kTextBuffer);
    return std::string(buffer, length);
}

std::int32_t CIniSettingsSection::ReadInt(const std::string& key, std::int32_t& value) {
    value = GetInt(key, value);
    return value;
}

std::int32_t CIniSettingsSection::GetInt(const std::string& key, std::int32_t fallback) {
    return static_cast<std::int32_t>(Snapshot().GetInt(m_strSection.c_str(), key.c_str(), fallback));
}

bool CIniSettingsSection::WriteInt(const std::string& key, std::int32_t value) {
    return WriteString(key, FormatString("%d", value));
}

bool CIniSettingsSection::GetKeys(CStringList& keys) {
    std::vector<char> buffer(kKeyListBuffer, '\0');
    // A null key asks for the names of the section's keys, each ended by a zero, instead of one
    // value.
    Snapshot().GetString(m_strSection.c_str(), nullptr, "", buffer.data(), kKeyListBuffer);
    SplitMultiString(buffer.data(), keys);
    return true;
}
