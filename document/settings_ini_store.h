// The settings store on a profile (INI) file: one section of one file. The file is read once, at the
// store's first read, and every read after it is answered from what was read, until a write: each write
// is one profile call of its own and drops what was read.
#pragma once

#include <optional>
#include <string>

#include "document/settings_store.h"
#include "platform/profile_snapshot.h"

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
    const CProfileSnapshot& Snapshot();

    std::string m_strSection;
    std::string m_strFilePath;
    std::optional<CProfileSnapshot> m_snapshot;
};
