#include "imageserver/server/register_categories.h"

#include "platform/com.h"
#include "support/cant.h"

namespace {

using CATID = GUID;

// The category manager's registration interface, in slot order.
struct ICatRegister : IUnknown {
    virtual HRESULT RegisterCategories(ULONG count, const CATEGORYINFO* infos) = 0;
    virtual HRESULT UnRegisterCategories(ULONG count, CATID* catids) = 0;
    virtual HRESULT RegisterClassImplCategories(REFCLSID clsid, ULONG count, const CATID* catids) = 0;
    virtual HRESULT UnRegisterClassImplCategories(REFCLSID clsid, ULONG count, CATID* catids) = 0;
    virtual HRESULT RegisterClassReqCategories(REFCLSID clsid, ULONG count, const CATID* catids) = 0;
    virtual HRESULT UnRegisterClassReqCategories(REFCLSID clsid, ULONG count, CATID* catids) = 0;

  protected:
    ~ICatRegister() = default;
};

constexpr CLSID CLSID_StdComponentCategoriesMgr = {
    0x0002E005, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_ICatRegister = {
    0x0002E012, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

}  // namespace

HRESULT RegisterCatImpl(REFCLSID clsid, UINT countCategoryImpl, const CATEGORYINFO* arrcatidImpl,
                        UINT countCategoryReq, const CATEGORYINFO* arrcatidReq) {
    ICatRegister* piCatRegister = nullptr;
    HRESULT hr = CANT_HR_AS(
        "::CoCreateInstance( CLSID_StdComponentCategoriesMgr, 0, (CLSCTX_INPROC_SERVER| "
        "CLSCTX_INPROC_HANDLER| CLSCTX_LOCAL_SERVER| CLSCTX_REMOTE_SERVER), IID_ICatRegister, "
        "(void**)&piCatRegister)",
        ::CoCreateInstance(
            CLSID_StdComponentCategoriesMgr, 0,
            (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER),
            IID_ICatRegister, (void**)&piCatRegister));
    if (FAILED(hr))
        return hr;
    const CATEGORYINFO* _arrCatInfoImpl = arrcatidImpl;
    const CATEGORYINFO* _arrCatInfoReq = arrcatidReq;
    for (UINT n = countCategoryImpl; n > 0 && SUCCEEDED(hr); --n) {
        const UINT i = n - 1;
        hr = CANT_HR_AS("piCatRegister->RegisterCategories(1, _arrCatInfoImpl+i)",
                        piCatRegister->RegisterCategories(1, _arrCatInfoImpl + i));
        if (SUCCEEDED(hr))
            hr =
                CANT_HR_AS("piCatRegister->RegisterClassImplCategories(clsid, 1 , &_arrCatInfoImpl[i].catid)",
                           piCatRegister->RegisterClassImplCategories(clsid, 1, &_arrCatInfoImpl[i].catid));
    }
    for (UINT n = countCategoryReq; n > 0 && SUCCEEDED(hr); --n) {
        const UINT i = n - 1;
        hr = CANT_HR_AS("piCatRegister->RegisterCategories(1, _arrCatInfoReq+i)",
                        piCatRegister->RegisterCategories(1, _arrCatInfoReq + i));
        if (SUCCEEDED(hr))
            hr = CANT_HR_AS("piCatRegister->RegisterClassReqCategories(clsid, 1 , &_arrCatInfoReq[i].catid)",
                            piCatRegister->RegisterClassReqCategories(clsid, 1, &_arrCatInfoReq[i].catid));
    }
    piCatRegister->Release();
    return hr;
}

HRESULT UnregisterCatImpl(REFCLSID clsid, UINT countCategoryImpl, const CATEGORYINFO* arrCatInfoImpl,
                          UINT countCategoryReq, const CATEGORYINFO* arrCatInfoReq) {
    ICatRegister* piCatRegister = nullptr;
    HRESULT hr = CANT_HR_AS(
        "::CoCreateInstance( CLSID_StdComponentCategoriesMgr , 0, (CLSCTX_INPROC_SERVER| "
        "CLSCTX_INPROC_HANDLER| CLSCTX_LOCAL_SERVER| CLSCTX_REMOTE_SERVER), IID_ICatRegister, "
        "(void**)&piCatRegister)",
        ::CoCreateInstance(
            CLSID_StdComponentCategoriesMgr, 0,
            (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER),
            IID_ICatRegister, (void**)&piCatRegister));
    if (FAILED(hr))
        return hr;
    for (UINT n = countCategoryImpl; n > 0 && SUCCEEDED(hr); --n) {
        const UINT i = n - 1;
        hr = CANT_HR_AS(
            "piCatRegister->UnRegisterClassImplCategories(clsid, 1 , "
            "const_cast<CATID*>(&(arrCatInfoImpl[i]).catid))",
            piCatRegister->UnRegisterClassImplCategories(clsid, 1,
                                                         const_cast<CATID*>(&(arrCatInfoImpl[i]).catid)));
        if (SUCCEEDED(hr))
            hr = CANT_HR_AS(
                "piCatRegister->UnRegisterCategories(1 , const_cast<CATID*>(&(arrCatInfoImpl[i]).catid))",
                piCatRegister->UnRegisterCategories(1, const_cast<CATID*>(&(arrCatInfoImpl[i]).catid)));
    }
    for (UINT n = countCategoryReq; n > 0 && SUCCEEDED(hr); --n) {
        const UINT i = n - 1;
        hr = CANT_HR_AS(
            "piCatRegister->UnRegisterClassReqCategories(clsid, 1 , "
            "const_cast<CATID*>(&(arrCatInfoReq[i]).catid))",
            piCatRegister->UnRegisterClassReqCategories(clsid, 1,
                                                        const_cast<CATID*>(&(arrCatInfoReq[i]).catid)));
        if (SUCCEEDED(hr))
            hr = CANT_HR_AS(
                "piCatRegister->UnRegisterCategories(1 , const_cast<CATID*>(&(arrCatInfoReq[i]).catid))",
                piCatRegister->UnRegisterCategories(1, const_cast<CATID*>(&(arrCatInfoReq[i]).catid)));
    }
    piCatRegister->Release();
    return hr;
}
