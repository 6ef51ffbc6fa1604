// Setting one value of the picture settings by its key in the document file, from text typed by a user.
#pragma once

#include <string>

#include "document/picture_settings.h"
#include "document/settings_table.h"

// The row whose key matches without regard to letter case, as the file's keys do; null when none does.
const CSettingEntry* FindSettingEntry(const std::string& key, int count, const CSettingEntry* table);

// Sets the member bound to `key`. Integers are decimal and must fit their 32-bit member (unsigned
// members also take -2147483648 to -1, as a file stores them), reals a finite decimal number, texts are
// taken as they are. An empty result means done; otherwise it says why the value was refused, and the
// settings are unchanged.
std::string SetSettingByKey(CPictureSettings& settings, const std::string& key, const std::string& value);
