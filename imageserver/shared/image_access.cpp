/*
 * Gets pixel access to images and makes scratch images, which also serve to hold a copy of a
 * source that is its own target.
 */
#include "imageserver/shared/image_access.h"

#include "imageserver/core/orv_object.h"

HRESULT QueryValues(IImage* image, CInterfacePtr<IImageValues>* values) {
    return image->QueryInterface(IID_IImageValues, values->out());
}

HRESULT SourceApartFromTarget(IImage* target, IImage*& src, CInterfacePtr<IImage>* copy) {
    if (src != target || src == nullptr || src->IsCreated() == 0)
        return S_OK;
    HRESULT hr = CreateScratchImage(copy);
    if (SUCCEEDED(hr))
        hr = (*copy)->CopyFrom(src);
    RETURN_IF_FAILED(hr);
    // src now borrows the pointer held in copy, so copy must outlive its use.
    src = copy->get();
    return S_OK;
}

HRESULT CreateScratchImage(CInterfacePtr<IImage>* image) {
    CInterfacePtr<IUnknown> object;
    const HRESULT hr = COrvObject::CreateObject(nullptr, object.put());
    RETURN_IF_FAILED(hr);
    return object->QueryInterface(IID_IImage, image->out());
}
