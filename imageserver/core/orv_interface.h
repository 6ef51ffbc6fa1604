// COrvInterface<I>: the base of each interface part of the image object. Slots 0 to 2
// (QueryInterface, AddRef, Release) go to the object's controlling unknown, so every interface speaks
// for the object's identity (the outer object's when aggregated). Dib() reaches the object's state
// and its other interfaces from any part (COrvObject).
#pragma once

#include "imageserver/core/orv_object.h"

template <class Interface>
class COrvInterface : public Interface {
  public:
    HRESULT QueryInterface(REFIID riid, void** ppv) final {
        return m_object.ControllingUnknown()->QueryInterface(riid, ppv);
    }
    ULONG AddRef() final { return m_object.ControllingUnknown()->AddRef(); }
    ULONG Release() final { return m_object.ControllingUnknown()->Release(); }

  protected:
    // object is the whole object this part belongs to; it may still be under construction.
    explicit COrvInterface(COrvObject& object) : m_object(object) {}
    ~COrvInterface() = default;

    COrvObject& Dib() { return m_object; }
    const COrvObject& Dib() const { return m_object; }

  private:
    COrvObject& m_object;
};
