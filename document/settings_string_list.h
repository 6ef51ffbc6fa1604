// A list of texts in a settings store: the key holds the count, "key 0", "key 1", ... the items.
#pragma once

#include <string>
#include "platform/framework_string.h"

#include "document/settings_store.h"

bool ReadStringList(CSettingsStore& store, const std::string& key, CStringList& list);
bool WriteStringList(CSettingsStore& store, const std::string& key, const CStringList& list);
