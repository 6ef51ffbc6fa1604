/*
 * Chooses between the user's registry store and a machine-wide one, points this process at the
 * choice through an environment variable, and shortens recorded library paths. ChooseStore only
 * decides; nothing changes until UseStore is called. RecordRelativeToStore works on the store's
 * file after the server has written its absolute path there.
 */
#include "tools/regsvr/regsvr_store.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_store.h"
#include "platform/registry_tree.h"

namespace {

// Compares the text of the paths without looking at the disk. /usr/local/lib/x.so against
// /usr/local gives lib/x.so, which is inside; against /opt it gives ../usr/local/lib/x.so, which
// is not.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::optional<RegsvrStore> ChooseStore(bool user, bool machine, const std::string& folder, bool root,
                                       std::string& error) {
    if (user && machine) {
        error = "--user and --machine exclude each other";
        return std::nullopt;
    }
    // Without options, a user other than root ends here, while root goes on to the machine-wide
    // store.
    if (user || (!machine && !root))
        return RegsvrStore{};
    if (folder.empty()) {
        const std::vector<std::string> folders = MachineRegistryFolders();
        return RegsvrStore{true, folders.empty() ? "/usr/local/share" : folders.front()};
    }
    if (folder.front() != '/') {
        error = "--machine takes an absolute data folder, not " + folder;
        return std::nullopt;
    }
    // "/opt//share/" becomes "/opt/share/" and then "/opt/share". The last slash must go because
    // parent_path would otherwise give "/opt/share" instead of "/opt" as the prefix in
    // RecordRelativeToStore. A lone "/" stays.
    std::string normal = std::filesystem::path(folder).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return RegsvrStore{true, normal};
}

// This changes the environment of the whole process, so it has to come before the library is
// loaded. For the user's store the variable is removed, so that an inherited value does not apply.
void UseStore(const RegsvrStore& store) {
    if (store.machine)
        setenv(kRegistryDataDirVariable, store.dataFolder.c_str(), 1);
    else
        unsetenv(kRegistryDataDirVariable);
}

std::string StoreFile(const RegsvrStore& store) {
    return store.machine ? RegistryFileIn(store.dataFolder) : RegistryFilePath();
}

bool RecordRelativeToStore(const RegsvrStore& store, const std::string& library) {
    const std::filesystem::path file = StoreFile(store);
    // The data folder /usr/local/share has the prefix /usr/local, so a library in /usr/local/lib
    // is recorded relatively, and one in /opt keeps its absolute path.
    const std::filesystem::path prefix = std::filesystem::path(store.dataFolder).parent_path();
    if (!store.machine || !IsInside(library, prefix))
        return true;
    const std::string relative =
        std::filesystem::path(library).lexically_relative(file.parent_path()).string();
    const LONG status =
        WithRegistryTreeAt(file.string(), kMachineRegistryFileMode, RegistryAccess::Write,
                           [&](RegistryTree& tree, bool* changed) {
                               // No CLSID key means there is no path to rewrite, which counts as
                               // success.
                               RegistryNode* classes = tree.Find({"HKEY_CLASSES_ROOT", "CLSID"});
                               if (!classes)
                                   return ERROR_SUCCESS;
                               for (auto& [name, entry] : classes->children) {
                                   RegistryNode* server = entry->Child("InprocServer32");
                                   RegistryValue* path = server ? server->FindValue("") : nullptr;
                                   // String data is held with its terminating null, so the
                                   // comparison and the new value both include one. Entries of
                                   // other libraries do not match and stay as they are.
                                   if (path && path->type == REG_SZ && path->data == library + '\0') {
                                       path->data = relative + '\0';
                                       *changed = true;
                                   }
                               }
                               return ERROR_SUCCESS;
                           });
    return status == ERROR_SUCCESS;
}
