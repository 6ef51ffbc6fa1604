// The settings store on the bytes of a profile (INI) file read already: one section, read only. A
// write fails and changes nothing.
#pragma once

#include <string>
#include <string_view>

#include "document/settings_ini_section.h"

class CIniSettingsBytes final : public CIniSettingsSection {
  public:
    // `filePath` names where the bytes came from; an empty section name means "Main".
    CIniSettingsBytes(std::string filePath, std::string_view bytes, std::string section = {});

    bool WriteString(const std::string& key, const std::string& value) override;
};
