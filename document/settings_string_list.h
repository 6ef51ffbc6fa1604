// A list of texts in a settings store: the key holds the count, "key 0", "key 1", ... the items.
#pragma once

#include <string>
#include <vector>

#include "document/settings_store.h"

bool ReadStringList(CSettingsStore& store, const std::string& key, std::vector<std::string>& list);
bool WriteStringList(CSettingsStore& store, const std::string& key, const std::vector<std::string>& list);
