#include "imageserver/filter/image_filter_part.h"

#include "imageserver/core/orv_dib.h"

HRESULT CImageFilterPart::BlurGauss3() {
    return E_NOTIMPL;
}

HRESULT CImageFilterPart::BlurMean3() {
    return E_NOTIMPL;
}

HRESULT CImageFilterPart::BlurGauss5() {
    return E_NOTIMPL;
}

HRESULT CImageFilterPart::BlurMean5() {
    return E_NOTIMPL;
}

HRESULT CImageFilterPart::Median3() {
    return E_NOTIMPL;
}

HRESULT CImageFilterPart::Median5() {
    return E_NOTIMPL;
}

HRESULT CImageFilterPart::SharpenSoft4() {
    return E_NOTIMPL;
}

HRESULT CImageFilterPart::SharpenSoft8() {
    return E_NOTIMPL;
}

HRESULT CImageFilterPart::Sharpen4() {
    return E_NOTIMPL;
}

HRESULT CImageFilterPart::Sharpen8() {
    return E_NOTIMPL;
}
