/*
 * Hands the stored bitmap to the caller, who then owns the memory, and leaves the object empty.
 * Detach passes the blocks on as they are, while DetachDib promises a single packed block and
 * copies only when the rows are separate.
 */
#include "imageserver/image/image_part.h"
#include "imageserver/image/packed_copy.h"

HRESULT CImagePart::Detach(PIMGINFO* info, BYTE** bits) {
    if (info == nullptr || bits == nullptr)
        return E_INVALIDARG;
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    state.Release(info, bits);
    return S_OK;
}

HRESULT CImagePart::DetachDib(PIMGINFO* packed) {
    if (packed == nullptr)
        return E_INVALIDARG;
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (state.IsPacked()) {
        BYTE* none = nullptr;
        state.Release(packed, &none);
        return S_OK;
    }
    // Rows in a separate block: hand out one new packed block and free both old ones.
    BITMAPINFO* block = NewPackedCopy(state);
    if (block == nullptr)
        return E_OUTOFMEMORY;
    // The copy is made before clearing, so a failed allocation leaves the image in place.
    state.Clear();
    *packed = block;
    return S_OK;
}
