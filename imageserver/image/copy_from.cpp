/*
 * Replaces the object's image with a packed copy of the image in another object of this server.
 */
#include "imageserver/image/image_part.h"
#include "imageserver/image/packed_copy.h"

HRESULT CImagePart::CopyFrom(IImage* src) {
    CDibState& state = Dib().State();
    // Clearing comes before the argument checks, so a refused call leaves the object empty too.
    state.Clear();
    if (src == nullptr)
        return E_INVALIDARG;
    COrvObject* source = COrvObject::FromImage(src);
    if (source == nullptr)
        return E_INVALIDARG;
    const CDibState& from = source->State();
    if (from.IsEmpty())
        return IMG_E_NOIMAGE;

    BITMAPINFO* info = NewPackedCopy(from);
    if (info == nullptr)
        return E_OUTOFMEMORY;
    state.Adopt(info, nullptr);
    if (state.IsPaletteDepth() && !state.MakePaletteFromTable())
        return E_OUTOFMEMORY;
    return S_OK;
}
