/*
 * Creates the image object, matches interface ids to its parts, and recovers the whole object from
 * an IImage pointer. Calls on a part's IUnknown methods go through Dib() to the controlling
 * unknown, while FindInterface serves the non-delegating QueryInterface and leaves the counting to
 * it.
 */
#include "imageserver/core/orv_dib.h"

#include <new>

#include "imageserver/ids/orv_ids.h"
#include "imageserver/server/module_counts.h"

template <class Interface>
HRESULT COrvInterface<Interface>::QueryInterface(REFIID riid, void** ppv) {
    return Dib().ControllingUnknown()->QueryInterface(riid, ppv);
}

template <class Interface>
ULONG COrvInterface<Interface>::AddRef() {
    return Dib().ControllingUnknown()->AddRef();
}

template <class Interface>
ULONG COrvInterface<Interface>::Release() {
    return Dib().ControllingUnknown()->Release();
}

// The member bodies above live in this source file, so an interface part without its line here
// would fail to link.
template class COrvInterface<IImage>;
template class COrvInterface<IImageDraw>;
template class COrvInterface<IImageConvert>;
template class COrvInterface<IImageValues>;
template class COrvInterface<IImageColors>;
template class COrvInterface<IImageScale>;
template class COrvInterface<IImageFilter>;
template class COrvInterface<IImageMask>;

OrvDib::OrvDib(IUnknown* outer) : COrvUnknown(outer) {
    ModuleObjectCreated();
}

OrvDib::~OrvDib() {
    m_state.Clear();
    ModuleObjectDestroyed();
}

HRESULT OrvDib::CreateObject(IUnknown* outer, IUnknown** object) {
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // The count starts at 1, so the caller receives that reference without an AddRef.
    OrvDib* dib = new (std::nothrow) OrvDib(outer);
    if (dib == nullptr)
        return E_FAIL;
    *object = dib->NonDelegating();
    return S_OK;
}

IUnknown* OrvDib::FindInterface(REFIID riid) {
    if (IsEqualIID(riid, IID_IImage))
        return Image();
    if (IsEqualIID(riid, IID_IImageDraw))
        return Draw();
    if (IsEqualIID(riid, IID_IImageConvert))
        return Convert();
    if (IsEqualIID(riid, IID_IImageValues))
        return Values();
    if (IsEqualIID(riid, IID_IImageColors))
        return Colors();
    if (IsEqualIID(riid, IID_IImageScale))
        return Scale();
    if (IsEqualIID(riid, IID_IImageFilter))
        return Filter();
    if (IsEqualIID(riid, IID_IImageMask))
        return Mask();
    // IID_IUnknown also ends here; COrvUnknown::QueryInterface then answers it with the base part.
    return nullptr;
}

OrvDib* OrvDib::FromImage(IImage* image) {
    // A null image or a foreign implementation gives null here.
    auto* part = dynamic_cast<CImagePart*>(image);
    return part == nullptr ? nullptr : static_cast<OrvDib*>(part);
}
