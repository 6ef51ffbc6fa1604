/*
 * Takes over a client's info block, and a rows block if given, without copying. The checks precede
 * Adopt, so a bitmap they refuse leaves the image state unchanged.
 */
#include "imageserver/core/dib_memory.h"
#include "imageserver/image/dib_check.h"
#include "imageserver/image/image_part.h"

HRESULT CImagePart::Attach(PIMGINFO info, BYTE* bits) {
    const CDibState& held = Dib().State();
    // Two nulls compare equal, so a null info without bits stops here.
    if (held.Holds(info) || held.Holds(bits) || static_cast<void*>(bits) == info)
        return E_INVALIDARG;
    DibHeaderKind kind;
    HRESULT hr = CheckHeaderKind(info, &kind);
    RETURN_IF_FAILED(hr);
    if (kind == DibHeaderKind::Core)
        return E_NOTIMPL;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4)
        return E_NOTIMPL;
    hr = CheckInfoHeader(h);
    RETURN_IF_FAILED(hr);
    // Only without bits must the info block hold the rows too.
    hr = CheckBlockFits(h, DibBlockBytes(info), bits == nullptr);
    RETURN_IF_FAILED(hr);
    if (bits != nullptr && DibRowsBytes(h) > DibBlockBytes(bits))
        return E_INVALIDARG;

    CDibState& state = Dib().State();
    state.Adopt(info, bits);
    if (state.IsPaletteDepth() && !state.MakePaletteFromTable())
        return E_OUTOFMEMORY;
    return S_OK;
}
