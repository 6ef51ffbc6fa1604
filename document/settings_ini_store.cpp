/*
 * Writes each value straight to the profile file, with no commit step.
 */
#include "document/settings_ini_store.h"

#include "platform/profile.h"

CIniSettingsStore::CIniSettingsStore(std::string filePath, std::string section)
    : CIniSettingsSection(std::move(filePath), std::move(section)) {}

bool CIniSettingsStore::WriteString(const std::string& key, const std::string& value) {
    // Drops the snapshot, so that the next read sees the file with this write in it.
    ForgetReads();
    return WritePrivateProfileStringA(Section().c_str(), key.c_str(), value.c_str(), FilePath().c_str()) !=
           FALSE;
}
