// COrvUnknown: the non-delegating identity of a server object. It owns the reference count and knows
// the controlling unknown: the outer object when aggregated, else itself. The object's interfaces
// forward their QueryInterface, AddRef and Release to the controlling unknown (COrvInterface).
#pragma once

#include <atomic>

#include "platform/unknown.h"

class COrvUnknown : public IUnknown {
  public:
    // Gives the object's interface for riid (G2 .. G9 order is the object's business), then the base
    // part itself for IID_IUnknown, each with one reference; else null and E_NOINTERFACE.
    HRESULT QueryInterface(REFIID riid, void** ppv) final;
    ULONG AddRef() final;
    // At 0 the count is set to 1, so that references taken while the object dies cannot destroy it
    // again, and the object is destroyed.
    ULONG Release() final;

    IUnknown* ControllingUnknown() const { return m_pUnkControlling; }
    // The non-delegating unknown, as handed out at creation.
    IUnknown* NonDelegating() { return this; }

  protected:
    explicit COrvUnknown(IUnknown* outer) : m_pUnkControlling(outer != nullptr ? outer : this) {}
    virtual ~COrvUnknown() = default;

    // The interface pointer for riid among the object's own interfaces, or null.
    virtual IUnknown* FindInterface(REFIID riid) = 0;

  private:
    std::atomic<std::int32_t> m_cRef{1};
    IUnknown* m_pUnkControlling;
};
