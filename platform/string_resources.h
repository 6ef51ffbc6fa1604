// The string table: the program registers a lookup that answers resource ids with their texts (in the
// chosen language). Without a registered table, or for an id it does not know, loading fails.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"

// Answers true and sets text for a known id; false for a missing one.
using StringTableLookup = std::function<bool(UINT id, std::string& text)>;

// Installs the string table; an empty function removes it. Returns the previous one.
StringTableLookup SetStringTable(StringTableLookup lookup);

// The text of id; false when it is missing.
bool LoadStringResource(UINT id, std::string& text);

// The text of id into buffer, cut to size - 1 characters and zero-terminated; returns the number of
// characters copied, 0 when the id is missing (or its text is empty) or there is no buffer.
int LoadStringA(UINT id, char* buffer, int size);
