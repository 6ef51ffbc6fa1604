// The settings store on a profile (INI) file: one section of one file. The file is read once, at the
// store's first read, and every read after it is answered from what was read, until a write: each write
// is one profile call of its own and drops what was read.
#pragma once

#include <string>

#include "document/settings_ini_section.h"

class CIniSettingsStore final : public CIniSettingsSection {
  public:
    // An empty section name means "Main".
    explicit CIniSettingsStore(std::string filePath, std::string section = {});

    bool WriteString(const std::string& key, const std::string& value) override;
};
