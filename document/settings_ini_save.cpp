/*
 * Collects the writes in one pending update, which reaches the file only through Commit.
 */
#include "document/settings_ini_save.h"

#include "document/settings_table.h"

// The base is initialised before m_update, so it must copy the path; only the last use may move
// it.
CIniSettingsSave::CIniSettingsSave(std::string filePath, std::string section)
    : CIniSettingsSection(filePath, std::move(section)), m_update(std::move(filePath)) {}

bool CIniSettingsSave::WriteString(const std::string& key, const std::string& value) {
    return m_update.Write(Section().c_str(), key.c_str(), value.c_str());
}

bool CIniSettingsSave::Commit(FileWriteError* error) {
    return m_update.Commit(error);
}

bool SaveDocumentFile(const std::string& filePath, const CPictureSettings& settings, FileWriteError* error) {
    CIniSettingsSave save(filePath);
    if (!SaveSettings(save, settings, kDocumentSettingsCount, DocumentSettingsTable())) {
        // Only a value the file cannot hold fails here; the file was not touched.
        if (error != nullptr)
            *error = FileWriteError::Of(FileWriteError::Cause::LineBreak);
        // Returning without Commit drops the whole update, including the rows already written to
        // it.
        return false;
    }
    return save.Commit(error);
}
