#include "platform/class_lookup.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "platform/com_modules.h"
#include "platform/debug_output.h"
#include "platform/registry.h"
#include "platform/registry_store.h"

namespace {

// What one store says about a class: its server's path, or why it has none.
struct StoreLookup {
    HRESULT result = REGDB_E_CLASSNOTREG;
    std::string path;
};

// Reads the default value of CLSID\{clsid}\InprocServer32 from one store file, in one locked read. A
// missing key or value is a class the store does not register; a store that cannot be read is
// REGDB_E_READREGDB.
StoreLookup ReadServerPathIn(const std::string& store, mode_t mode, REFCLSID clsid) {
    const RegistryPath keyPath = {"HKEY_CLASSES_ROOT", "CLSID", GuidToString(clsid), "InprocServer32"};
    StoreLookup lookup;
    const LONG status = WithRegistryTreeAt(store, mode, RegistryAccess::Read, [&](RegistryTree& tree, bool*) {
        RegistryNode* node = tree.Find(keyPath);
        const RegistryValue* value = node ? node->FindValue("") : nullptr;
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        if (value->type == REG_SZ || value->type == REG_EXPAND_SZ) {
            lookup.result = S_OK;
            lookup.path = value->data.c_str();  // up to the first zero
        }
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND)
        lookup.result = REGDB_E_READREGDB;
    return lookup;
}

// An absolute path with nothing at it (a dangling link counts as nothing). A file that exists but is
// no library, or cannot be read, is for the loader to refuse with its reason.
bool IsGone(const std::string& path) {
    struct stat info {};
    return !path.empty() && path.front() == '/' && stat(path.c_str(), &info) != 0 &&
           (errno == ENOENT || errno == ENOTDIR);
}

// True when the registration decides the search; a gone library is recorded and traced instead.
bool Decides(ClassServerLookup& lookup, ClassRegistration registration) {
    if (IsGone(registration.library)) {
        OutputDebugStringA(("Passing over the registration in " + StoreDescription(registration) + ": " +
                            registration.library + " does not exist\n")
                               .c_str());
        lookup.passedOver.push_back(std::move(registration));
        return false;
    }
    lookup.result = S_OK;
    lookup.found = std::move(registration);
    return true;
}

}  // namespace

ClassServerLookup FindClassServer(REFCLSID clsid) {
    ClassServerLookup lookup;
    const std::string userStore = RegistryFilePath();
    const StoreLookup user = ReadServerPathIn(userStore, kUserRegistryFileMode, clsid);
    if (user.result == REGDB_E_READREGDB) {
        lookup.result = user.result;
        return lookup;
    }
    if (user.result == S_OK) {
        // A relative path would load whatever library the current folder or the search path offers.
        if (user.path.empty() || user.path.front() != '/') {
            lookup.result = CO_E_DLLNOTFOUND;
            lookup.found = {userStore, true, user.path};
            return lookup;
        }
        if (Decides(lookup, {userStore, true, user.path}))
            return lookup;
    }
    bool unreadable = false;
    for (const std::string& folder : MachineRegistryFolders()) {
        const std::string store = RegistryFileIn(folder);
        StoreLookup found = ReadServerPathIn(store, kMachineRegistryFileMode, clsid);
        unreadable = unreadable || found.result == REGDB_E_READREGDB;
        if (found.result != S_OK)
            continue;
        // A machine-wide store may name its server relative to its own folder, so an installed tree
        // can move as a whole.
        if (!found.path.empty() && found.path.front() != '/')
            found.path =
                (std::filesystem::path(store).parent_path() / found.path).lexically_normal().string();
        if (Decides(lookup, {store, false, found.path}))
            return lookup;
    }
    lookup.result = !lookup.passedOver.empty() ? CO_E_DLLNOTFOUND
                    : unreadable               ? REGDB_E_READREGDB
                                               : REGDB_E_CLASSNOTREG;
    return lookup;
}

std::string StoreDescription(const ClassRegistration& registration) {
    return (registration.userStore ? "the user's class registry " : "the machine-wide class registry ") +
           registration.store;
}

std::vector<UnusableRegistration> UnusableClassRegistrations(REFCLSID clsid) {
    const ClassServerLookup lookup = FindClassServer(clsid);
    std::vector<UnusableRegistration> unusable;
    for (const ClassRegistration& gone : lookup.passedOver) unusable.push_back({gone, true, {}});
    const ClassRegistration& found = lookup.found;
    if (found.store.empty())
        return unusable;
    if (found.library.empty() || found.library.front() != '/') {
        unusable.push_back({found, false, "it is not an absolute path"});
    } else if (!LoadServerModule(found.library)) {
        // Asked again for the loader's reason: the failed load is not kept.
        dlerror();
        void* again = dlopen(found.library.c_str(), RTLD_NOW | RTLD_LOCAL);
        const char* reason = again ? nullptr : dlerror();
        if (again)
            dlclose(again);
        unusable.push_back({found, false, reason ? reason : "the loader gives no reason"});
    }
    return unusable;
}

std::string UnusableSentence(const UnusableRegistration& unusable) {
    const ClassRegistration& registration = unusable.registration;
    return StoreDescription(registration) + " names " + registration.library +
           (unusable.gone ? ", which does not exist" : ", which does not load: " + unusable.reason);
}
