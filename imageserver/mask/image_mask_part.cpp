#include "imageserver/mask/image_mask_part.h"

#include "imageserver/core/orv_dib.h"

HRESULT CImageMaskPart::CopyContents(IImage*) {
    return E_NOTIMPL;
}

HRESULT CImageMaskPart::CopyRect(IImage*, int, int, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageMaskPart::Paste(int, int, IImage*) {
    return E_NOTIMPL;
}

HRESULT CImageMaskPart::PasteMasked(int, int, IImage*, IImage*) {
    return E_NOTIMPL;
}

HRESULT CImageMaskPart::PasteTransparent(int, int, IImage*, COLORREF) {
    return E_NOTIMPL;
}

HRESULT CImageMaskPart::PasteBlend(int, int, IImage*, double) {
    return E_NOTIMPL;
}

HRESULT CImageMaskPart::PasteBlendMasked(int, int, IImage*, double, IImage*) {
    return E_NOTIMPL;
}

HRESULT CImageMaskPart::PasteBlendTransparent(int, int, IImage*, double, COLORREF) {
    return E_NOTIMPL;
}

HRESULT CImageMaskPart::Tile(int, int, IImage*) {
    return E_NOTIMPL;
}
