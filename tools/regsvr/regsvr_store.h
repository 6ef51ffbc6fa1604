// Where regsvr registers: the user's class registry or the machine-wide one of a data folder.
#pragma once

#include <optional>
#include <string>

struct RegsvrStore {
    bool machine = false;
    std::string dataFolder;  // the machine-wide store's data folder; empty for the user's store
};

// The store the options ask for: --user, --machine (the first data folder of class activation's
// search), --machine=FOLDER, or, with neither, the machine-wide store when run as root and the user's
// otherwise. Nothing, with the reason in `error`, for a FOLDER that is not absolute.
std::optional<RegsvrStore> ChooseStore(bool user, bool machine, const std::string& folder, bool root,
                                       std::string& error);

// Sends this process's registry calls, and those of the libraries it loads, to the store.
void UseStore(const RegsvrStore& store);

// The file of the store, for messages.
std::string StoreFile(const RegsvrStore& store);

// In a machine-wide store, a server that lies inside the store's own prefix (the data folder's parent)
// is recorded relative to the store's folder, so the installed tree can move as a whole (a staging
// folder, a relocated prefix). Rewrites every InprocServer32 path equal to library; false when the
// store cannot be rewritten.
bool RecordRelativeToStore(const RegsvrStore& store, const std::string& library);
