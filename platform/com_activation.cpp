#include <dlfcn.h>

#include "platform/class_lookup.h"
#include "platform/com.h"
#include "platform/com_init.h"
#include "platform/com_modules.h"
#include "platform/interface_ptr.h"

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!IsComInitializedOnThisThread())
        return CO_E_NOTINITIALIZED;
    if ((context & CLSCTX_INPROC_SERVER) == 0)
        return REGDB_E_CLASSNOTREG;

    const ClassServerLookup lookup = FindClassServer(clsid);
    if (FAILED(lookup.result))
        return lookup.result;
    void* module = LoadServerModule(lookup.found.library);
    if (!module)
        return CO_E_DLLNOTFOUND;
    const auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(module, "DllGetClassObject"));
    if (!getClassObject)
        return CO_E_ERRORINDLL;

    CInterfacePtr<IClassFactory> factory;
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, factory.out());
    RETURN_IF_FAILED(hr);
    if (!factory)
        return E_UNEXPECTED;
    hr = factory->CreateInstance(outer, iid, out);
    if (FAILED(hr))
        *out = nullptr;
    return hr;
}
