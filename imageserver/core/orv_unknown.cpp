/*
 * Counts references and answers queries for the object itself, apart from any outer object.
 */
#include "imageserver/core/orv_unknown.h"

HRESULT COrvUnknown::QueryInterface(REFIID riid, void** ppv) {
    if (ppv == nullptr)
        return E_POINTER;
    if (IUnknown* found = FindInterface(riid)) {
        // Goes through the found interface, so under aggregation the outer object is counted, not
        // this one.
        found->AddRef();
        *ppv = found;
        return S_OK;
    }
    if (IsEqualIID(riid, IID_IUnknown)) {
        AddRef();
        *ppv = static_cast<IUnknown*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG COrvUnknown::AddRef() {
    return static_cast<ULONG>(++m_cRef);
}

ULONG COrvUnknown::Release() {
    // Kept locally, since another thread may change the member afterwards.
    const std::int32_t count = --m_cRef;
    if (count == 0) {
        m_cRef = 1;
        delete this;
        return 0;
    }
    return static_cast<ULONG>(count);
}
