/*
 * Hands out objects of one class-table entry through the standard class factory interface: the
 * entry's creator builds the object, and the object's own QueryInterface then picks the pointer
 * the caller gets.
 */
#include "imageserver/server/class_factory.h"

#include <new>

#include "imageserver/server/module_counts.h"
#include "platform/interface_ptr.h"

COrvClassFactory* COrvClassFactory::Make(const COrvClassEntry& entry) {
    return new (std::nothrow) COrvClassFactory(entry);
}

HRESULT COrvClassFactory::QueryInterface(REFIID riid, void** ppv) {
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
        AddRef();
        *ppv = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG COrvClassFactory::AddRef() {
    return static_cast<ULONG>(++m_cRef);
}

ULONG COrvClassFactory::Release() {
    // The new count is kept in a local because no member may be read once the object has deleted
    // itself.
    const std::int32_t count = --m_cRef;
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

HRESULT COrvClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** ppv) {
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    // An outer object must ask for IUnknown first, so that it gets the inner object's own
    // identity; any other interface is refused before anything is created.
    if (outer != nullptr && !IsEqualIID(riid, IID_IUnknown))
        return CLASS_E_NOAGGREGATION;
    CInterfacePtr<IUnknown> object;
    const HRESULT created = m_entry.creator(outer, object.put());
    RETURN_IF_FAILED(created);
    // The object's initialisation hook has nothing to do for this class and always succeeds.
    return object->QueryInterface(riid, ppv);
}

// Locks go to the module-wide count that ModuleCanUnload reads, not to this factory's reference
// count.
HRESULT COrvClassFactory::LockServer(BOOL lock) {
    if (lock)
        ModuleLock();
    else
        ModuleUnlock();
    return S_OK;
}
