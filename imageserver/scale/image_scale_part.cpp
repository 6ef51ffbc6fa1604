#include "imageserver/scale/image_scale_part.h"

#include "imageserver/core/orv_dib.h"

HRESULT CImageScalePart::RotateClockwise(IImage*) {
    return E_NOTIMPL;
}

HRESULT CImageScalePart::RotateCounterClockwise(IImage*) {
    return E_NOTIMPL;
}

HRESULT CImageScalePart::CreateResizedSmooth(IImage*, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageScalePart::CreateResized(IImage*, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageScalePart::AddBorder(IImage*, COLORREF, int, int, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageScalePart::Crop(IImage*, RECT) {
    return E_NOTIMPL;
}

HRESULT CImageScalePart::Enlarge(IImage*, int) {
    return E_NOTIMPL;
}

HRESULT CImageScalePart::Reduce(IImage*, int) {
    return E_NOTIMPL;
}

HRESULT CImageScalePart::ReduceBytes(IImage*, int) {
    return E_NOTIMPL;
}

HRESULT CImageScalePart::EnlargeBytes(IImage*, int) {
    return E_NOTIMPL;
}
