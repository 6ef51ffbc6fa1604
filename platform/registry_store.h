// The registry files: where they live, and one locked read (or read-modify-write) of one of them.
//
// Every Reg* call works on one store: the user's ($XDG_DATA_HOME/tendril/registry.reg), or, when the
// process's environment names a data folder in TENDRIL_REGISTRY_DATA_DIR, the machine-wide store of that
// folder (FOLDER/tendril/registry.reg). Class activation reads the user's store first and then the
// machine-wide store of each data folder in turn (see MachineRegistryFolders).
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/registry_tree.h"

enum class RegistryAccess { Read, Write };

// Runs work on the tree read from the registry file while holding the file's lock (shared for reads,
// exclusive for writes). After a write whose work succeeded and set *changed, the tree replaces the file.
// Returns the work's result, or ERROR_BADDB when the file does not parse, ERROR_ACCESS_DENIED when it
// cannot be read, locked or replaced.
LONG WithRegistryTree(RegistryAccess access,
                      const std::function<LONG(RegistryTree& tree, bool* changed)>& work);

// The same on the store file at path; a file this call creates gets newFileMode less the umask.
LONG WithRegistryTreeAt(const std::string& path, mode_t newFileMode, RegistryAccess access,
                        const std::function<LONG(RegistryTree& tree, bool* changed)>& work);

// Why the store file at path cannot be used, naming the file and, for a file that does not parse, the
// first line that does not, or naming its lock file when that is no regular file; empty when the file
// reads or does not exist.
std::string RegistryStoreProblem(const std::string& path);

// The problems of every store class activation reads (the user's, then the machine-wide ones), joined
// by "; "; empty when all of them read.
std::string ClassRegistryProblems();

// The environment variable that sends the Reg* calls of this process to a machine-wide store.
inline constexpr const char* kRegistryDataDirVariable = "TENDRIL_REGISTRY_DATA_DIR";

// The store file of a data folder: FOLDER/tendril/registry.reg.
std::string RegistryFileIn(const std::string& dataFolder);

// The data folders whose machine-wide stores class activation reads after the user's, in order: each
// absolute folder of $XDG_DATA_DIRS (/usr/local/share:/usr/share when it is unset or empty), then the
// share folder beside the running program's bin folder, so a program installed under any prefix finds
// the servers installed with it.
std::vector<std::string> MachineRegistryFolders();

// A user's store is private to the user; a machine-wide store is readable by everyone.
inline constexpr mode_t kUserRegistryFileMode = 0600;
inline constexpr mode_t kMachineRegistryFileMode = 0644;
