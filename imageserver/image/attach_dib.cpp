/*
 * Takes over one packed bitmap, first rebuilding core headers and RLE rows as a new plain block.
 * Until that succeeds, neither the client's block nor the image state changes.
 */
#include "imageserver/core/dib_memory.h"
#include "imageserver/image/dib_check.h"
#include "imageserver/image/dib_convert.h"
#include "imageserver/image/image_part.h"

HRESULT CImagePart::AttachDib(PIMGINFO packed) {
    if (Dib().State().Holds(packed))
        return E_INVALIDARG;
    DibHeaderKind kind;
    HRESULT hr = CheckHeaderKind(packed, &kind);
    RETURN_IF_FAILED(hr);

    BITMAPINFO* adopted = packed;
    if (kind == DibHeaderKind::Core) {
        hr = ConvertCoreDib(packed, &adopted);
    } else {
        const BITMAPINFOHEADER& h = packed->bmiHeader;
        hr = CheckInfoHeader(h);
        if (SUCCEEDED(hr) && (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4))
            hr = ConvertRleDib(packed, &adopted);
        else if (SUCCEEDED(hr))
            hr = CheckBlockFits(h, DibBlockBytes(packed), true);
    }
    RETURN_IF_FAILED(hr);
    // A different pointer means a conversion built a new block, so the client's is freed here;
    // after a failure above it stays the caller's.
    if (adopted != packed)
        DibFree(packed);

    CDibState& state = Dib().State();
    state.Adopt(adopted, nullptr);
    if (state.IsPaletteDepth())
        state.MakePaletteFromTable();
    return S_OK;
}
