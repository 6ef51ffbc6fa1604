/*
 * Answers the platform's calls into the library by passing them to the class table, the module
 * counts and the application object.
 */
#include "imageserver/server/exports.h"

#include "imageserver/server/class_factory.h"
#include "imageserver/server/module_counts.h"
#include "imageserver/server/orv_image_app.h"

HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // The interface is checked before the class, so an unknown class asked for with an unsupported
    // interface gives E_NOINTERFACE.
    if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_IClassFactory))
        return E_NOINTERFACE;
    const COrvClassEntry* entry = FindOrvClass(clsid);
    if (entry == nullptr)
        return CLASS_E_CLASSNOTAVAILABLE;
    const HRESULT started = OrvImageApp().StartupResult();
    RETURN_IF_FAILED(started);
    // The factory starts with count 1, and that reference becomes the caller's, so no AddRef
    // follows.
    COrvClassFactory* factory = COrvClassFactory::Make(*entry);
    if (factory == nullptr)
        return E_OUTOFMEMORY;
    *ppv = static_cast<IClassFactory*>(factory);
    return S_OK;
}

HRESULT DllCanUnloadNow() {
    // S_FALSE is also a success code, so a caller has to compare with S_OK rather than use
    // SUCCEEDED.
    return ModuleCanUnload() ? S_OK : S_FALSE;
}

HRESULT DllRegisterServer() {
    return OrvImageApp().RegisterAll();
}

HRESULT DllUnregisterServer() {
    return OrvImageApp().UnregisterAll();
}
