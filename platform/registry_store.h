// The registry file: where it lives, and one locked read (or read-modify-write) of it.
#pragma once

#include <functional>

#include "platform/registry_tree.h"

enum class RegistryAccess { Read, Write };

// Runs work on the tree read from the registry file while holding the file's lock (shared for reads,
// exclusive for writes). After a write whose work succeeded and set *changed, the tree replaces the file.
// Returns the work's result, or ERROR_BADDB when the file does not parse, ERROR_ACCESS_DENIED when it
// cannot be read, locked or replaced.
LONG WithRegistryTree(RegistryAccess access,
                      const std::function<LONG(RegistryTree& tree, bool* changed)>& work);
