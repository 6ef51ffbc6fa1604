// The two registry operations registration is made of, both under HKEY_CLASSES_ROOT.
#pragma once

#include <string>

#include "platform/types.h"

// Creates or opens path[\subKey]; when datum is not empty writes it as REG_SZ (with its zero) under
// valueName (empty: the default value). True when the key, and for a datum its value, were written.
bool SetKeyValue(const std::string& path, const std::string& subKey, const std::string& datum,
                 const std::string& valueName);

// Deletes path with every key below it, children first. ERROR_SUCCESS, or the first failure.
LONG DeleteKeyTree(const std::string& path);

// Whether path can be opened.
bool KeyExists(const std::string& path);
