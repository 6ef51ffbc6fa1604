// One section of a profile (INI) file as a settings store, for reading: the file is read once, at the
// first read, and every read after it is answered from what was read until ForgetReads. Where writes
// go is the deriving store's choice; numbers are written as their decimal text.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "document/settings_store.h"
#include "platform/profile_snapshot.h"

class CIniSettingsSection : public CSettingsStore {
  public:
    void ReadString(const std::string& key, std::string& value) override;
    std::string GetString(const std::string& key, const std::string& fallback) override;
    std::int32_t ReadInt(const std::string& key, std::int32_t& value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback) override;
    bool WriteInt(const std::string& key, std::int32_t value) override;
    bool GetKeys(CStringList& keys) override;

  protected:
    // An empty section name means "Main".
    CIniSettingsSection(std::string filePath, std::string section);
    ~CIniSettingsSection() = default;

    const std::string& Section() const { return m_strSection; }
    const std::string& FilePath() const { return m_strFilePath; }
    // The next read reads the file again.
    void ForgetReads() { m_snapshot.reset(); }
    // Reads are answered from `snapshot` until ForgetReads.
    void UseSnapshot(CProfileSnapshot snapshot) { m_snapshot.emplace(std::move(snapshot)); }

  private:
    const CProfileSnapshot& Snapshot();

    std::string m_strSection;
    std::string m_strFilePath;
    std::optional<CProfileSnapshot> m_snapshot;
};
