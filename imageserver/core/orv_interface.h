// COrvInterface<I>: the base of each interface part of OrvDib. Slots 0 to 2 (QueryInterface, AddRef,
// Release) go to the object's controlling unknown, so every interface speaks for the object's
// identity (the outer object's when aggregated). Dib() reaches the whole object from any part.
#pragma once

#include "platform/unknown.h"

class OrvDib;

template <class Interface>
class COrvInterface : public Interface {
  public:
    HRESULT QueryInterface(REFIID riid, void** ppv) final;
    ULONG AddRef() final;
    ULONG Release() final;

  protected:
    COrvInterface() = default;
    ~COrvInterface() = default;

    // The object this part belongs to (defined in imageserver/core/orv_dib.h).
    OrvDib& Dib();
    const OrvDib& Dib() const;
};
