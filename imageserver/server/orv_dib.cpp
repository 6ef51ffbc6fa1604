/*
 * Assembles the image object from its parts and ties its lifetime to the module's object count.
 */
#include "imageserver/server/orv_dib.h"

#include <new>

#include "imageserver/server/module_counts.h"

// Bases are built in declaration order with COrvObject last, so the parts may keep the reference
// they get here but must not use it yet.
OrvDib::OrvDib(IUnknown* outer)
    : CImagePart(static_cast<COrvObject&>(*this)),
      CImageDrawPart(static_cast<COrvObject&>(*this)),
      CImageConvertPart(static_cast<COrvObject&>(*this)),
      CImageValuesPart(static_cast<COrvObject&>(*this)),
      CImageColorsPart(static_cast<COrvObject&>(*this)),
      CImageScalePart(static_cast<COrvObject&>(*this)),
      CImageFilterPart(static_cast<COrvObject&>(*this)),
      CImageMaskPart(static_cast<COrvObject&>(*this)),
      COrvObject(outer,
                 SInterfaces{static_cast<CImagePart*>(this), static_cast<CImageDrawPart*>(this),
                             static_cast<CImageConvertPart*>(this), static_cast<CImageValuesPart*>(this),
                             static_cast<CImageColorsPart*>(this), static_cast<CImageScalePart*>(this),
                             static_cast<CImageFilterPart*>(this), static_cast<CImageMaskPart*>(this)}) {
    ModuleObjectCreated();
}

OrvDib::~OrvDib() {
    // Runs before the base destructors, while the image state in COrvObject still exists.
    State().Clear();
    ModuleObjectDestroyed();
}

HRESULT COrvObject::CreateObject(IUnknown* outer, IUnknown** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // No memory gives E_FAIL. On success the caller gets the non-delegating IUnknown, which an
    // outer object needs to control this one.
    OrvDib* dib = new (std::nothrow) OrvDib(outer);
    if (dib == nullptr)
        return E_FAIL;
    *object = dib->NonDelegating();
    return S_OK;
}
