/*
 * Gives the base section a snapshot of the bytes up front, so reads are answered from them.
 */
#include "document/settings_ini_bytes.h"

CIniSettingsBytes::CIniSettingsBytes(std::string filePath, std::string_view bytes, std::string section)
    : CIniSettingsSection(std::move(filePath), std::move(section)) {
    UseSnapshot(CProfileSnapshot::OfBytes(bytes));
}

bool CIniSettingsBytes::WriteString(const std::string&, const std::string&) {
    return false;
}
