// The settings table: each row binds a member of the picture settings to a key of the document file,
// and two loops over the rows load or save all of them.
#pragma once

#include <string>
#include <variant>
#include "platform/framework_string.h"

#include "document/picture_settings.h"
#include "document/settings_store.h"

// Unsigned: a 32-bit member stored as an unsigned decimal number.
enum class SettingKind { Text, Integer, Real, StringList, Unsigned };

// Where a row's value lives inside the settings object.
using SettingMember =
    std::variant<std::string CPictureSettings::*, LONG CPictureSettings::*, DWORD CPictureSettings::*,
                 double CPictureSettings::*, CStringList CPictureSettings::*>;

struct CSettingEntry {
    const char* key;
    SettingKind kind;
    const char* defaultText;
    LONG defaultInt;
    double defaultReal;
    SettingMember member;
    // Whether a save writes the row for these settings; null: always. A row a save leaves out is
    // still written over where the file already holds it.
    bool (*writtenFor)(const CPictureSettings&) = nullptr;
};

// The 22 rows every document file holds, then "Seed", written only where it matters: when it is not
// 0, or when a production has alternatives.
inline constexpr int kDocumentSettingsCount = 23;

// The document's table, built on first use and never changed.
const CSettingEntry* DocumentSettingsTable();

// Fills the bound members from the store, rows last to first; a missing key gives the row's default.
bool LoadSettings(CSettingsStore& store, CPictureSettings& object, int count, const CSettingEntry* table);

// Writes the bound members to the store, rows last to first. False as soon as one write fails; the
// caller must not report such a save as done (a CIniSettingsSave then leaves the file as it was).
bool SaveSettings(CSettingsStore& store, const CPictureSettings& object, int count,
                  const CSettingEntry* table);
