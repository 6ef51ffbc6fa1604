/*
 * Tells whether another image has this one's depth and, at palette depths, its colours; a mismatch
 * is S_FALSE, while failed calls return their error.
 */
#include "imageserver/image/image_part.h"
#include "platform/com.h"
#include "support/cant.h"

HRESULT CImagePart::IsCompatible(IImage* src) {
    if (src == nullptr)
        return E_INVALIDARG;
    IImage* imgSrc = src;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;

    int clrdepth = 0;
    HRESULT hr = CANT_HR(imgSrc->GetDepthColor(&clrdepth));
    RETURN_IF_FAILED(hr);
    if (clrdepth != state.Depth())
        return S_FALSE;
    if (!state.IsPaletteDepth())
        return S_OK;

    // arr owns the array GetPalette allocates, so every return below frees it.
    WORD c = 0;
    CTaskMemPtr<COLORREF> arr;
    hr = CANT_HR_AS("imgSrc->GetPalette(&c, &arr)", imgSrc->GetPalette(&c, arr.put()));
    RETURN_IF_FAILED(hr);
    const auto other = CImagePalette::FromColors(arr.get(), c);
    const CImagePalette* own = state.Palette();
    // A missing palette on either side counts as a mismatch, not an error.
    if (own == nullptr || other == nullptr)
        return S_FALSE;
    return own->SameColors(*other) ? S_OK : S_FALSE;
}
