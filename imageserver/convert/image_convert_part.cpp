#include "imageserver/convert/image_convert_part.h"

#include "imageserver/core/orv_dib.h"

HRESULT CImageConvertPart::ConvertDepth(IImage*, int, int, int, UINT, const COLORREF*) {
    return E_NOTIMPL;
}

HRESULT CImageConvertPart::CreateColorMask(IImage*, COLORREF, RECT*) {
    return E_NOTIMPL;
}
