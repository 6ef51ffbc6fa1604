// The settings store on a profile (INI) file: one section of one file, one profile call per operation.
#pragma once

#include <string>

#include "document/settings_store.h"

class CIniSettingsStore final : public CSettingsStore {
  public:
    // An empty section name means "Main".
    explicit CIniSettingsStore(std::string filePath, std::string section = {});

    void ReadString(const std::string& key, std::string& value) override;
    std::string GetString(const std::string& key, const std::string& fallback) override;
    bool WriteString(const std::string& key, const std::string& value) override;
    std::int32_t ReadInt(const std::string& key, std::int32_t& value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) override;
    bool WriteInt(const std::string& key, std::int32_t value) override;
    bool GetKeys(CStringList& keys) override;

  private:
    std::string m_strSection;
    std::string m_strFilePath;
};
