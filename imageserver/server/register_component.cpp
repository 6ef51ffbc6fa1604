#include "imageserver/server/register_component.h"

#include "imageserver/server/registry_keys.h"
#include "platform/com.h"
#include "support/cant.h"

namespace {

// The class identifier's registry form, or empty when it cannot be had (reported).
std::string ClassString(REFCLSID clsid) {
    CTaskMemPtr<char> clsidText;
    if (FAILED(CANT_HR_AS("::StringFromCLSID(clsid, &wszCLSID)", ::StringFromCLSID(clsid, clsidText.put()))))
        return std::string();
    return std::string(clsidText.get());
}

struct ITypeLib;

// Type libraries do not exist on this platform: a class that names one cannot be registered.
HRESULT LoadTypeLib(const char*, ITypeLib** lib) {
    *lib = nullptr;
    return E_NOTIMPL;
}

}  // namespace

HRESULT RegisterComponent(const char* szModule, const char* serverKind, REFCLSID clsid, const GUID* pLibid,
                          const std::string& strFriendlyName, const std::string& strVerIndProgID,
                          const std::string& strProgID) {
    const std::string strClsid = ClassString(clsid);
    std::string strLibid;
    // Never taken: the one class names no type library, and this platform has none to load or register.
    if (pLibid != nullptr) {
        const std::string pathModule(szModule);
        ITypeLib* pITypeLib = nullptr;
        const HRESULT hr = CANT_HR(::LoadTypeLib(pathModule.c_str(), &pITypeLib));
        RETURN_IF_FAILED(hr);
        strLibid = GuidToString(*pLibid);
    }
    const std::string clsidKey = std::string("CLSID\\") + strClsid;
    struct Entry {
        std::string path, subKey, datum, valueName;
    };
    const Entry entries[] = {
        {clsidKey, "", strFriendlyName, ""},
        {clsidKey, serverKind, szModule, ""},
        {clsidKey, serverKind, "Apartment", "ThreadingModel"},
        {clsidKey, "TypeLib", strLibid, ""},
        {clsidKey, "ProgID", strProgID, ""},
        {clsidKey, "VersionIndependentProgID", strVerIndProgID, ""},
        {strVerIndProgID, "", strFriendlyName, ""},
        {strVerIndProgID, "CLSID", strClsid, ""},
        {strVerIndProgID, "CurVer", strProgID, ""},
        {strProgID, "", strFriendlyName, ""},
        {strProgID, "CLSID", strClsid, ""},
    };
    for (const Entry& e : entries)
        if (!SetKeyValue(e.path, e.subKey, e.datum, e.valueName))
            return E_FAIL;
    return S_OK;
}

HRESULT UnregisterComponent(REFCLSID clsid, const std::string& strVerIndProgID,
                            const std::string& strProgID) {
    const std::string strClsid = ClassString(clsid);
    // Without the identifier's text the key would name all of CLSID: delete nothing.
    if (strClsid.empty())
        return S_OK;
    const std::string clsidKey = std::string("CLSID\\") + strClsid;
    if (!KeyExists(clsidKey))
        return S_OK;
    DeleteKeyTree(clsidKey);
    DeleteKeyTree(strVerIndProgID);
    DeleteKeyTree(strProgID);
    return S_OK;
}
