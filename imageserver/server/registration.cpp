#include <cstring>

#include "imageserver/server/class_table.h"
#include "imageserver/server/orv_image_app.h"
#include "imageserver/server/register_categories.h"
#include "imageserver/server/register_component.h"
#include "platform/module_path.h"
#include "support/cant.h"

HRESULT COrvImageApp::RegisterEntry(const COrvClassEntry& entry) {
    char szModule[512];
    // clang-format off
    if (!CANT_BOOL(::GetModuleFileNameA( m_hInstance, szModule, (sizeof(szModule)/sizeof(szModule[0])))))
        return E_FAIL;
    // clang-format on
    // A path that filled the buffer may have been cut: registering it would name another file.
    if (std::strlen(szModule) + 1 >= sizeof(szModule))
        return E_FAIL;

    REFCLSID clsid = *entry.clsid;
    const GUID* pLibid = entry.libid;
    const std::string strFriendlyName = entry.friendlyName;
    const std::string strVerIndProgID = entry.versionIndependentProgId;
    const std::string strProgID = entry.progId;
    // clang-format off
    HRESULT hr = CANT_HR(::RegisterComponent( szModule, RegValueName(), clsid, pLibid , strFriendlyName, strVerIndProgID, strProgID ));
    // clang-format on
    if (FAILED(hr))
        return hr;

    const UINT countCategoryImpl = entry.countCategoryImpl;
    const UINT countCategoryReq = entry.countCategoryReq;
    if (countCategoryImpl == 0 && countCategoryReq == 0)
        return S_OK;
    const CATEGORYINFO* arrcatidImpl = entry.arrCatInfoImpl;
    const CATEGORYINFO* arrcatidReq = entry.arrCatInfoReq;
    // clang-format off
    return CANT_HR(::RegisterCatImpl ( clsid , countCategoryImpl , arrcatidImpl , countCategoryReq , arrcatidReq ));
    // clang-format on
}

HRESULT COrvImageApp::UnregisterEntry(const COrvClassEntry& entry) {
    REFCLSID clsid = *entry.clsid;
    UnregisterComponent(clsid, entry.versionIndependentProgId, entry.progId);

    const UINT countCategoryImpl = entry.countCategoryImpl;
    const UINT countCategoryReq = entry.countCategoryReq;
    if (countCategoryImpl == 0 && countCategoryReq == 0)
        return S_OK;
    const CATEGORYINFO* arrCatInfoImpl = entry.arrCatInfoImpl;
    const CATEGORYINFO* arrCatInfoReq = entry.arrCatInfoReq;
    // clang-format off
    return CANT_HR(::UnregisterCatImpl(clsid , countCategoryImpl , arrCatInfoImpl , countCategoryReq , arrCatInfoReq));
    // clang-format on
}

HRESULT COrvImageApp::RegisterAll() {
    for (int i = 0; i < OrvClassCount(); ++i) {
        const HRESULT hr = RegisterEntry(OrvClassTable()[i]);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT COrvImageApp::UnregisterAll() {
    for (int i = 0; i < OrvClassCount(); ++i) UnregisterEntry(OrvClassTable()[i]);
    return S_OK;
}
