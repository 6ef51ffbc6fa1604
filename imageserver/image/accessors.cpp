/*
 * Reports on the image held in the object's CDibState and lets a caller discard it. Methods with
 * out parameters reject null ones first and then report an empty image as IMG_E_EMPTY.
 * GetPackedDib, GetInfo and GetBits hand out the state's own pointers, while GetPalette allocates
 * a copy.
 */
#include "imageserver/image/image_part.h"
#include "platform/com.h"

HRESULT CImagePart::GetPackedDib(PIMGINFO* packed) {
    if (packed == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    *packed = nullptr;
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    // An image that exists but is not packed gets its own error, with *packed already null.
    if (!state.IsPacked())
        return IMG_E_NOTPACKED;
    *packed = state.Info();
    return S_OK;
}

HRESULT CImagePart::GetInfo(PIMGINFO* info) {
    if (info == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    // On an empty image *info keeps its former value, so callers must look at the result first.
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    *info = state.Info();
    return S_OK;
}

HRESULT CImagePart::GetBits(BYTE** bits) {
    if (bits == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    *bits = state.Rows();
    return S_OK;
}

BOOL CImagePart::IsCreated() {
    return Dib().State().IsEmpty() ? FALSE : TRUE;
}

// Destroying an empty image returns S_FALSE, which still counts as success, so repeated calls do
// no harm.
HRESULT CImagePart::Destroy() {
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return S_FALSE;
    state.Clear();
    return S_OK;
}

HRESULT CImagePart::GetSize(SIZE* size) {
    if (size == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    *size = {state.Width(), state.Height()};
    return S_OK;
}

HRESULT CImagePart::GetDepthColor(int* clrdepth) {
    if (clrdepth == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    *clrdepth = 0;
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    *clrdepth = state.Depth();
    return S_OK;
}

// Both answers are success codes, so callers must compare with S_OK; SUCCEEDED is also true for
// S_FALSE.
HRESULT CImagePart::IsPaletted() {
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    return state.IsPaletteDepth() ? S_OK : S_FALSE;
}

HRESULT CImagePart::GetPalette(WORD* count, COLORREF** entries) {
    if (count == nullptr || entries == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    *count = 0;
    *entries = nullptr;
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    const CImagePalette* palette = state.Palette();
    // Having no palette is not an error: the caller gets S_OK with a count of 0 and a null
    // pointer.
    if (!state.IsPaletteDepth() || palette == nullptr || palette->Count() == 0)
        return S_OK;
    // The array comes from the COM task allocator and belongs to the caller, who releases it with
    // CoTaskMemFree.
    auto* colors = static_cast<COLORREF*>(CoTaskMemAlloc(palette->Count() * sizeof(COLORREF)));
    if (colors == nullptr)
        return E_OUTOFMEMORY;
    for (std::uint32_t k = 0; k < palette->Count(); ++k) colors[k] = palette->Color(k);
    *count = static_cast<WORD>(palette->Count());
    *entries = colors;
    return S_OK;
}
