#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "platform/com.h"
#include "platform/com_init.h"
#include "platform/com_modules.h"
#include "platform/registry.h"
#include "platform/registry_store.h"

namespace {

// What one store says about a class: its server's path, or why it has none.
struct ServerLookup {
    HRESULT result = REGDB_E_CLASSNOTREG;
    std::string path;
};

// Reads the default value of CLSID\{clsid}\InprocServer32 from one store file, in one locked read. A
// missing key or value is a class the store does not register; a store that cannot be read is
// REGDB_E_READREGDB.
ServerLookup ReadServerPathIn(const std::string& store, mode_t mode, REFCLSID clsid) {
    const RegistryPath keyPath = {"HKEY_CLASSES_ROOT", "CLSID", GuidToString(clsid), "InprocServer32"};
    ServerLookup lookup;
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

// The library registered for a class: the user's store first, then the machine-wide store of each
// data folder, the first store that registers the class deciding. A machine-wide store may name its
// server relative to its own folder, so an installed tree can move as a whole. A user's store that
// cannot be read stops the search; a machine-wide one is passed over.
ServerLookup FindServerPath(REFCLSID clsid) {
    ServerLookup found = ReadServerPathIn(RegistryFilePath(), kUserRegistryFileMode, clsid);
    if (found.result != REGDB_E_CLASSNOTREG)
        return found;
    bool unreadable = false;
    for (const std::string& folder : MachineRegistryFolders()) {
        const std::string store = RegistryFileIn(folder);
        found = ReadServerPathIn(store, kMachineRegistryFileMode, clsid);
        if (found.result == REGDB_E_READREGDB) {
            unreadable = true;
            continue;
        }
        if (found.result == S_OK && !found.path.empty() && found.path.front() != '/')
            found.path =
                (std::filesystem::path(store).parent_path() / found.path).lexically_normal().string();
        if (found.result != REGDB_E_CLASSNOTREG)
            return found;
    }
    return {unreadable ? REGDB_E_READREGDB : REGDB_E_CLASSNOTREG, {}};
}

}  // namespace

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!IsComInitializedOnThisThread())
        return CO_E_NOTINITIALIZED;
    if ((context & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;

    const ServerLookup found = FindServerPath(clsid);
    if (FAILED(found.result))
        return found.result;
    const std::string& path = found.path;
    // A relative path would load whatever library the current folder or the search path offers.
    if (path.empty() || path.front() != '/')
        return CO_E_DLLNOTFOUND;
    void* module = LoadServerModule(path);
    if (!module)
        return CO_E_DLLNOTFOUND;
    const auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(module, "DllGetClassObject"));
    if (!getClassObject)
        return CO_E_ERRORINDLL;

    IClassFactory* factory = nullptr;
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr))
        return hr;
    if (!factory)
        return E_UNEXPECTED;
    hr = factory->CreateInstance(outer, iid, out);
    factory->Release();
    if (FAILED(hr))
        *out = nullptr;
    return hr;
}
