// A save of the settings into a profile (INI) file as one update: the file is read once under a lock
// that other saves (of this and of other processes) wait for, every key is applied to the text in
// memory, and the file is replaced once. A save that fails anywhere leaves the file as it was; of two
// saves at once, each lands whole. The text is byte for byte what one write per key would give.
#pragma once

#include <string>

#include "document/picture_settings.h"
#include "document/settings_ini_section.h"
#include "platform/profile_update.h"

// Reads see the file as it was when the save began: this save's writes land only at Commit.
class CIniSettingsSave final : public CIniSettingsSection {
  public:
    // An empty section name means "Main".
    explicit CIniSettingsSave(std::string filePath, std::string section = {});

    bool WriteString(const std::string& key, const std::string& value) override;

    // Replaces the file with the written text; false, with the file as it was and the reason in
    // `error` when given, when it cannot.
    bool Commit(FileWriteError* error = nullptr);

  private:
    ProfileUpdate m_update;
};

// Writes every row of the document's settings table into the file as one save; false, with the file
// as it was and the reason in `error` when given, when any part of it fails.
bool SaveDocumentFile(const std::string& filePath, const CPictureSettings& settings,
                      FileWriteError* error = nullptr);
