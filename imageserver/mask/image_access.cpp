/*
 * Helpers that get an image's pixel access interface and make a new image object for intermediate
 * results.
 */
#include "imageserver/mask/image_access.h"

#include "imageserver/core/orv_dib.h"

HRESULT QueryValues(IImage* image, COrvRef<IImageValues>* values) {
    return image->QueryInterface(IID_IImageValues, values->out());
}

HRESULT CreateScratchImage(COrvRef<IImage>* image) {
    IUnknown* object = nullptr;
    HRESULT hr = OrvDib::CreateObject(nullptr, &object);
    if (FAILED(hr))
        return hr;
    hr = object->QueryInterface(IID_IImage, image->out());
    // Drops the creation reference; after a failed query this frees the object.
    object->Release();
    return hr;
}
