// One counted reference to an interface of the component runtime, released when the holder goes or
// takes another: code that holds interfaces never calls Release by hand.
#pragma once

#include <utility>

#include "platform/guid.h"
#include "platform/types.h"

template <class Interface>
class CInterfacePtr {
  public:
    CInterfacePtr() = default;
    // Takes over a reference the caller holds: no AddRef.
    explicit CInterfacePtr(Interface* p) noexcept : m_p(p) {}
    CInterfacePtr(const CInterfacePtr& other) noexcept : m_p(other.m_p) {
        if (m_p != nullptr)
            m_p->AddRef();
    }
    CInterfacePtr(CInterfacePtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    CInterfacePtr& operator=(CInterfacePtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~CInterfacePtr() { reset(); }

    Interface* get() const noexcept { return m_p; }
    Interface* operator->() const noexcept { return m_p; }
    // Lent to calls that take the interface, as a plain pointer: the holder keeps its reference.
    operator Interface*() const noexcept { return m_p; }

    void reset() noexcept {
        if (Interface* p = std::exchange(m_p, nullptr))
            p->Release();
    }
    // Hands the reference to the caller, who releases it; the holder is empty afterwards.
    [[nodiscard]] Interface* release() noexcept { return std::exchange(m_p, nullptr); }

    // The empty slot a creating call writes its new reference into; a reference held is released first.
    Interface** put() noexcept {
        reset();
        return &m_p;
    }
    void** out() noexcept { return reinterpret_cast<void**>(put()); }

  private:
    Interface* m_p = nullptr;
};

// Another interface of object (which may be null); empty when the object has none.
template <class Interface, class Object>
CInterfacePtr<Interface> QueryInterfacePtr(Object* object, REFIID iid) {
    void* p = nullptr;
    if (object == nullptr || FAILED(object->QueryInterface(iid, &p)))
        return {};
    return CInterfacePtr<Interface>(static_cast<Interface*>(p));
}
