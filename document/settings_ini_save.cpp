/*
 * Gathers writes in a profile update and puts them in the file at Commit; numbers get there too,
 * since the base class writes them through WriteString.
 */
#include "document/settings_ini_save.h"

#include "document/settings_table.h"

CIniSettingsSave::CIniSettingsSave(std::string filePath, std::string section)
    : CIniSettingsSection(filePath, std::move(section)), m_update(std::move(filePath)) {}

bool CIniSettingsSave::WriteString(const std::string& key, const std::string& value) {
    return m_update.Write(Section().c_str(), key.c_str(), value.c_str());
}

bool CIniSettingsSave::Commit() {
    return m_update.Commit();
}

bool SaveDocumentFile(const std::string& filePath, const CPictureSettings& settings) {
    CIniSettingsSave save(filePath);
    // A failed write skips Commit, so the file is not replaced.
    return SaveSettings(save, settings, kDocumentSettingsCount, DocumentSettingsTable()) && save.Commit();
}
