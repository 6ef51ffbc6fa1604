#include "imageserver/colors/image_colors_part.h"

#include "imageserver/core/orv_dib.h"

HRESULT CImageColorsPart::Brightness(int, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::Contrast(int, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::Gamma(double, double, double) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::ShiftHue(double) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::Saturation(double) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::Difference(COLORREF) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::GetHistogram(UINT*, UINT*, UINT*) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::Equalize() {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::AutoLevels() {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::ReplaceColor(COLORREF, COLORREF) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::SetPaletteEntry(UINT, COLORREF) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::SetPalette(UINT, const COLORREF*) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::GetBoundsValue(RECT*, int) {
    return E_NOTIMPL;
}

HRESULT CImageColorsPart::GetBoundsColor(RECT*, COLORREF) {
    return E_NOTIMPL;
}
