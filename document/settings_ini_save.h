// A save of the settings into a profile (INI) file as one update: the file is read once under a lock
// that other saves (of this and of other processes) wait for, every key is applied to the text in
// memory, and the file is replaced once. A save that fails anywhere leaves the file as it was; of two
// saves at once, each lands whole. The text is byte for byte what one write per key would give.
#pragma once

#include <string>

#include "document/picture_settings.h"
#include "document/settings_ini_store.h"
#include "document/settings_store.h"
#include "platform/profile_update.h"

class CIniSettingsSave final : public CSettingsStore {
  public:
    // An empty section name means "Main".
    explicit CIniSettingsSave(std::string filePath, std::string section = {});

    // Reads see the file as it was when the save began: this save's writes land only at Commit.
    void ReadString(const std::string& key, std::string& value) override;
    std::string GetString(const std::string& key, const std::string& fallback) override;
    bool WriteString(const std::string& key, const std::string& value) override;
    std::int32_t ReadInt(const std::string& key, std::int32_t& value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) override;
    bool WriteInt(const std::string& key, std::int32_t value) override;
    bool GetKeys(CStringList& keys) override;

    // Replaces the file with the written text; false, with the file as it was, when it cannot.
    bool Commit();

  private:
    std::string m_strSection;
    CIniSettingsStore m_reads;
    ProfileUpdate m_update;
};

// Writes every row of the document's settings table into the file as one save; false, with the file
// as it was, when any part of it fails.
bool SaveDocumentFile(const std::string& filePath, const CPictureSettings& settings);
