/*
 * Writes and removes the registration of the server's classes by walking the class table. Each
 * entry takes two steps, first the component itself and then its component categories; an entry
 * without categories ends after the first. Registering stops at the first failure and returns it,
 * while unregistering goes through the whole table whatever single entries return.
 */
#include <cstring>

#include "imageserver/server/class_table.h"
#include "imageserver/server/orv_image_app.h"
#include "imageserver/server/register_categories.h"
#include "imageserver/server/register_component.h"
#include "platform/module_path.h"
#include "support/cant.h"

HRESULT COrvImageApp::RegisterEntry(const COrvClassEntry& entry) {
    // The longest path accepted has 510 characters, as 510 + 1 is below 512. One of 511 just fits
    // with its zero but looks the same as a cut one, for which GetModuleFileNameA still returns a
    // nonzero count.
    char szModule[512];
    if (!CANT_BOOL_AS("::GetModuleFileNameA( m_hInstance, szModule, (sizeof(szModule)/sizeof(szModule[0])))",
                      ::GetModuleFileNameA(m_hInstance, szModule, (sizeof(szModule) / sizeof(szModule[0])))))
        return E_FAIL;
    // A path that filled the buffer may have been cut: registering it would name another file.
    if (std::strlen(szModule) + 1 >= sizeof(szModule))
        return E_FAIL;

    REFCLSID clsid = *entry.clsid;
    const GUID* pLibid = entry.libid;
    const std::string strFriendlyName = entry.friendlyName;
    const std::string strVerIndProgID = entry.versionIndependentProgId;
    const std::string strProgID = entry.progId;
    HRESULT hr = CANT_HR_AS(
        "::RegisterComponent( szModule, RegValueName(), clsid, pLibid , strFriendlyName, strVerIndProgID, "
        "strProgID )",
        ::RegisterComponent(szModule, RegValueName(), clsid, pLibid, strFriendlyName, strVerIndProgID,
                            strProgID));
    RETURN_IF_FAILED(hr);

    const UINT countCategoryImpl = entry.countCategoryImpl;
    const UINT countCategoryReq = entry.countCategoryReq;
    // One nonzero count is enough to go on: with 0 implemented and 2 required categories the call
    // below is still made.
    if (countCategoryImpl == 0 && countCategoryReq == 0)
        return S_OK;
    const CATEGORYINFO* arrcatidImpl = entry.arrCatInfoImpl;
    const CATEGORYINFO* arrcatidReq = entry.arrCatInfoReq;
    return CANT_HR_AS(
        "::RegisterCatImpl ( clsid , countCategoryImpl , arrcatidImpl , countCategoryReq , arrcatidReq )",
        ::RegisterCatImpl(clsid, countCategoryImpl, arrcatidImpl, countCategoryReq, arrcatidReq));
}

HRESULT COrvImageApp::UnregisterEntry(const COrvClassEntry& entry) {
    REFCLSID clsid = *entry.clsid;
    // Only the category step below can make this method report a failure.
    UnregisterComponent(clsid, entry.versionIndependentProgId, entry.progId);

    const UINT countCategoryImpl = entry.countCategoryImpl;
    const UINT countCategoryReq = entry.countCategoryReq;
    if (countCategoryImpl == 0 && countCategoryReq == 0)
        return S_OK;
    const CATEGORYINFO* arrCatInfoImpl = entry.arrCatInfoImpl;
    const CATEGORYINFO* arrCatInfoReq = entry.arrCatInfoReq;
    return CANT_HR_AS(
        "::UnregisterCatImpl(clsid , countCategoryImpl , arrCatInfoImpl , countCategoryReq , arrCatInfoReq)",
        ::UnregisterCatImpl(clsid, countCategoryImpl, arrCatInfoImpl, countCategoryReq, arrCatInfoReq));
}

// Nothing is rolled back: when entry 2 fails, entries 0 and 1 stay registered and later ones are
// not tried.
HRESULT COrvImageApp::RegisterAll() {
    for (int i = 0; i < OrvClassCount(); ++i) {
        const HRESULT hr = RegisterEntry(OrvClassTable()[i]);
        RETURN_IF_FAILED(hr);
    }
    return S_OK;
}

HRESULT COrvImageApp::UnregisterAll() {
    for (int i = 0; i < OrvClassCount(); ++i) UnregisterEntry(OrvClassTable()[i]);
    return S_OK;
}
