#include "document/settings_ini_save.h"

#include "document/settings_table.h"
#include "support/formatting.h"

namespace {

constexpr const char* kDefaultSection = "Main";

}  // namespace

CIniSettingsSave::CIniSettingsSave(std::string filePath, std::string section)
    : m_strSection(section.empty() ? kDefaultSection : section),
      m_reads(filePath, std::move(section)),
      m_update(std::move(filePath)) {}

void CIniSettingsSave::ReadString(const std::string& key, std::string& value) {
    m_reads.ReadString(key, value);
}

std::string CIniSettingsSave::GetString(const std::string& key, const std::string& fallback) {
    return m_reads.GetString(key, fallback);
}

bool CIniSettingsSave::WriteString(const std::string& key, const std::string& value) {
    return m_update.Write(m_strSection.c_str(), key.c_str(), value.c_str());
}

std::int32_t CIniSettingsSave::ReadInt(const std::string& key, std::int32_t& value) {
    return m_reads.ReadInt(key, value);
}

std::int32_t CIniSettingsSave::GetInt(const std::string& key, std::int32_t fallback) {
    return m_reads.GetInt(key, fallback);
}

bool CIniSettingsSave::WriteInt(const std::string& key, std::int32_t value) {
    return WriteString(key, FormatString("%d", value));
}

bool CIniSettingsSave::GetKeys(CStringList& keys) {
    return m_reads.GetKeys(keys);
}

bool CIniSettingsSave::Commit() {
    return m_update.Commit();
}

bool SaveDocumentFile(const std::string& filePath, const CPictureSettings& settings) {
    CIniSettingsSave save(filePath);
    return SaveSettings(save, settings, kDocumentSettingsCount, DocumentSettingsTable()) && save.Commit();
}
