// One counted reference to an interface of the component runtime, released when the holder goes or
// takes another: code that holds interfaces never calls Release by hand.
#pragma once

#include "platform/guid.h"
#include "platform/types.h"
#include "platform/unique_handle.h"

template <class Interface>
void ReleaseInterface(Interface* p) {
    p->Release();
}

template <class Interface>
class CInterfacePtr : public CUniqueHandle<Interface*, &ReleaseInterface<Interface>> {
    using Base = CUniqueHandle<Interface*, &ReleaseInterface<Interface>>;

  public:
    CInterfacePtr() = default;
    // Takes over a reference the caller holds: no AddRef.
    explicit CInterfacePtr(Interface* p) noexcept : Base(p) {}
    CInterfacePtr(const CInterfacePtr& other) noexcept : Base(AddRef(other.get())) {}
    CInterfacePtr(CInterfacePtr&& other) noexcept = default;
    CInterfacePtr& operator=(CInterfacePtr other) noexcept {
        Base::operator=(std::move(other));
        return *this;
    }

    Interface* operator->() const noexcept { return this->get(); }
    // Lent to calls that take the interface, as a plain pointer: the holder keeps its reference.
    operator Interface*() const noexcept { return this->get(); }

    void** out() noexcept { return reinterpret_cast<void**>(this->put()); }

  private:
    static Interface* AddRef(Interface* p) noexcept {
        if (p != nullptr)
            p->AddRef();
        return p;
    }
};

// Another interface of object (which may be null); empty when the object has none.
template <class Interface, class Object>
CInterfacePtr<Interface> QueryInterfacePtr(Object* object, REFIID iid) {
    void* p = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(iid, &p)))
        return {};
    return CInterfacePtr<Interface>(static_cast<Interface*>(p));
}
