/*
 * Obtains pixel interfaces and scratch images, and copies a source that is also the target.
 */
#include "imageserver/shared/image_access.h"

#include "imageserver/core/orv_object.h"

HRESULT QueryValues(IImage* image, COrvRef<IImageValues>* values) {
    return image->QueryInterface(IID_IImageValues, values->out());
}

HRESULT SourceApartFromTarget(IImage* target, IImage*& src, COrvRef<IImage>* copy) {
    if (src != target || src == nullptr || src->IsCreated() == 0)
        return S_OK;
    HRESULT hr = CreateScratchImage(copy);
    if (SUCCEEDED(hr))
        hr = (*copy)->CopyFrom(src);
    if (FAILED(hr))
        return hr;
    // src now borrows the pointer that copy owns, so copy must outlive its use.
    src = copy->get();
    return S_OK;
}

HRESULT CreateScratchImage(COrvRef<IImage>* image) {
    IUnknown* object = nullptr;
    HRESULT hr = COrvObject::CreateObject(nullptr, &object);
    if (FAILED(hr))
        return hr;
    hr = object->QueryInterface(IID_IImage, image->out());
    // Drops the creation reference: the interface in image keeps the object alive, or the object
    // goes if the query failed.
    object->Release();
    return hr;
}
