#include <dlfcn.h>

#include <string>
#include <vector>

#include "platform/com.h"
#include "platform/com_init.h"
#include "platform/com_modules.h"
#include "platform/registry.h"

namespace {

// What a failed registry call means to activation: a missing key or value is a class nobody
// registered; anything else is a store that could not be read.
HRESULT LookupFailure(LONG status) {
    return status == ERROR_FILE_NOT_FOUND ? REGDB_E_CLASSNOTREG : REGDB_E_READREGDB;
}

// The library path registered for a class, or the failure to find one.
HRESULT ReadServerPath(REFCLSID clsid, std::string* path) {
    const std::string keyPath = "CLSID\\" + GuidToString(clsid) + "\\InprocServer32";
    HKEY key = nullptr;
    LONG status = RegOpenKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_QUERY_VALUE, &key);
    if (status != ERROR_SUCCESS)
        return LookupFailure(status);
    DWORD type = 0;
    DWORD size = 0;
    std::vector<char> data;
    status = RegQueryValueExA(key, nullptr, nullptr, &type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        data.resize(size + 1);
        status = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return LookupFailure(status);
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return REGDB_E_CLASSNOTREG;
    data[size] = '\0';
    *path = data.data();  // up to the first zero
    return S_OK;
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

    std::string path;
    const HRESULT found = ReadServerPath(clsid, &path);
    if (FAILED(found))
        return found;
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
