/*
 * Ties a class to the component categories it implements and requires, or removes those ties,
 * through the platform's category manager. Both entry points create the manager, then run one
 * shared list routine twice, first for the implemented and then for the required categories. The
 * routine is told which kind it handles by a pointer to the manager's method. The first failure
 * stops everything after it and is returned; steps already done are not rolled back.
 */
#include "imageserver/server/register_categories.h"

#include "platform/com.h"
#include "platform/interface_ptr.h"
#include "support/cant.h"

namespace {

using CATID = GUID;

// The category manager's registration interface, in slot order.
struct ICatRegister : IUnknown {
    // Calls go through the virtual table by position, so these methods must keep their order and
    // signatures, even those that look alike.
    virtual HRESULT RegisterCategories(ULONG count, const CATEGORYINFO* infos) = 0;
    virtual HRESULT UnRegisterCategories(ULONG count, CATID* catids) = 0;
    virtual HRESULT RegisterClassImplCategories(REFCLSID clsid, ULONG count, const CATID* catids) = 0;
    virtual HRESULT UnRegisterClassImplCategories(REFCLSID clsid, ULONG count, CATID* catids) = 0;
    virtual HRESULT RegisterClassReqCategories(REFCLSID clsid, ULONG count, const CATID* catids) = 0;
    virtual HRESULT UnRegisterClassReqCategories(REFCLSID clsid, ULONG count, CATID* catids) = 0;

  protected:
    // Protected and not virtual: a virtual destructor would add slots to the table, and this way
    // nobody can delete the manager through the interface instead of releasing it.
    ~ICatRegister() = default;
};

constexpr CLSID CLSID_StdComponentCategoriesMgr = {
    0x0002E005, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr IID IID_ICatRegister = {
    0x0002E012, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The category manager, or the failure of creating it, reported with `text`.
HRESULT CreateCategoryManager(const char* text, CInterfacePtr<ICatRegister>* piCatRegister) {
    // The text is a parameter because the two callers word the report of this same call slightly
    // differently.
    return CANT_HR_AS(text, ::CoCreateInstance(CLSID_StdComponentCategoriesMgr, 0,
                                               (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER |
                                                CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER),
                                               IID_ICatRegister, piCatRegister->out()));
}

using ClassCategoriesCall = HRESULT (ICatRegister::*)(REFCLSID, ULONG, const CATID*);
using ClassCategoriesUndo = HRESULT (ICatRegister::*)(REFCLSID, ULONG, CATID*);

// Registers each category of the list, from the last record to the first, and the class as one that
// implements or requires it; the first failure, reported with the text of its call, ends the list.
HRESULT RegisterList(ICatRegister* piCatRegister, REFCLSID clsid, UINT count, const CATEGORYINFO* infos,
                     ClassCategoriesCall classCall, const char* categoryText, const char* classText) {
    // An empty list skips the loop and gives S_OK without reading infos, which may then be null.
    HRESULT hr = S_OK;
    // Counting n down to 1 and using n - 1 as the index keeps the unsigned arithmetic from
    // wrapping below zero: a count of 3 visits records 2, 1 and 0, and a count of 0 visits none.
    for (UINT n = count; n > 0 && SUCCEEDED(hr); --n) {
        const UINT i = n - 1;
        // The category itself is registered before the class is tied to it, one record at a time,
        // so both calls for a record are finished before the next record starts.
        hr = CANT_HR_AS(categoryText, piCatRegister->RegisterCategories(1, infos + i));
        if (SUCCEEDED(hr))
            hr = CANT_HR_AS(classText, (piCatRegister->*classCall)(clsid, 1, &infos[i].catid));
    }
    return hr;
}

// Undoes RegisterList for one list, from the last record to the first: the class's tie to the category,
// then the category; the first failure, reported with the text of its call, ends the list.
HRESULT UnregisterList(ICatRegister* piCatRegister, REFCLSID clsid, UINT count, const CATEGORYINFO* infos,
                       ClassCategoriesUndo classCall, const char* classText, const char* categoryText) {
    HRESULT hr = S_OK;
    for (UINT n = count; n > 0 && SUCCEEDED(hr); --n) {
        // The undo methods take a non-const pointer, so the cast is needed to pass the identifier
        // straight from the const table record; no copy is made.
        CATID* catid = const_cast<CATID*>(&infos[n - 1].catid);
        hr = CANT_HR_AS(classText, (piCatRegister->*classCall)(clsid, 1, catid));
        // The category is removed only once the class's tie to it is gone; if that first call
        // fails, the category stays registered.
        if (SUCCEEDED(hr))
            hr = CANT_HR_AS(categoryText, piCatRegister->UnRegisterCategories(1, catid));
    }
    return hr;
}

}  // namespace

// With two implemented categories and one required, the order is implemented 1, implemented 0,
// required 0. The manager is created even when both counts are zero, so a failure to create it is
// returned in that case too.
HRESULT RegisterCatImpl(REFCLSID clsid, UINT countCategoryImpl, const CATEGORYINFO* arrcatidImpl,
                        UINT countCategoryReq, const CATEGORYINFO* arrcatidReq) {
    CInterfacePtr<ICatRegister> piCatRegister;
    HRESULT hr = CreateCategoryManager(
        "::CoCreateInstance( CLSID_StdComponentCategoriesMgr, 0, (CLSCTX_INPROC_SERVER| "
        "CLSCTX_INPROC_HANDLER| CLSCTX_LOCAL_SERVER| CLSCTX_REMOTE_SERVER), IID_ICatRegister, "
        "(void**)&piCatRegister)",
        &piCatRegister);
    // Leaving here keeps the list routine from calling through a manager pointer that was never
    // obtained.
    RETURN_IF_FAILED(hr);
    hr = RegisterList(piCatRegister, clsid, countCategoryImpl, arrcatidImpl,
                      &ICatRegister::RegisterClassImplCategories,
                      "piCatRegister->RegisterCategories(1, _arrCatInfoImpl+i)",
                      "piCatRegister->RegisterClassImplCategories(clsid, 1 , &_arrCatInfoImpl[i].catid)");
    if (SUCCEEDED(hr))
        hr = RegisterList(piCatRegister, clsid, countCategoryReq, arrcatidReq,
                          &ICatRegister::RegisterClassReqCategories,
                          "piCatRegister->RegisterCategories(1, _arrCatInfoReq+i)",
                          "piCatRegister->RegisterClassReqCategories(clsid, 1 , &_arrCatInfoReq[i].catid)");
    return hr;
}

// Takes the lists in the same order as registration, implemented before required, and not in
// reverse; only the two calls within each record are swapped.
HRESULT UnregisterCatImpl(REFCLSID clsid, UINT countCategoryImpl, const CATEGORYINFO* arrCatInfoImpl,
                          UINT countCategoryReq, const CATEGORYINFO* arrCatInfoReq) {
    CInterfacePtr<ICatRegister> piCatRegister;
    HRESULT hr = CreateCategoryManager(
        "::CoCreateInstance( CLSID_StdComponentCategoriesMgr , 0, (CLSCTX_INPROC_SERVER| "
        "CLSCTX_INPROC_HANDLER| CLSCTX_LOCAL_SERVER| CLSCTX_REMOTE_SERVER), IID_ICatRegister, "
        "(void**)&piCatRegister)",
        &piCatRegister);
    RETURN_IF_FAILED(hr);
    hr = UnregisterList(
        piCatRegister, clsid, countCategoryImpl, arrCatInfoImpl, &ICatRegister::UnRegisterClassImplCategories,
        "piCatRegister->UnRegisterClassImplCategories(clsid, 1 , "
        "const_cast<CATID*>(&(arrCatInfoImpl[i]).catid))",
        "piCatRegister->UnRegisterCategories(1 , const_cast<CATID*>(&(arrCatInfoImpl[i]).catid))");
    // A failure among the implemented categories leaves all the required ones registered.
    if (SUCCEEDED(hr))
        hr = UnregisterList(
            piCatRegister, clsid, countCategoryReq, arrCatInfoReq,
            &ICatRegister::UnRegisterClassReqCategories,
            "piCatRegister->UnRegisterClassReqCategories(clsid, 1 , "
            "const_cast<CATID*>(&(arrCatInfoReq[i]).catid))",
            "piCatRegister->UnRegisterCategories(1 , const_cast<CATID*>(&(arrCatInfoReq[i]).catid))");
    return hr;
}
