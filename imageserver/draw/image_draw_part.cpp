#include "imageserver/draw/image_draw_part.h"

#include "imageserver/core/orv_dib.h"

HRESULT CImageDrawPart::Fill(COLORREF) {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::FillValue(int) {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::FlipHorizontal() {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::FlipVertical() {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::Reserved1(int, int) {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::Reserved2(int) {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::Reserved3(int) {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::DrawLine(int, int, int, int, int, COLORREF) {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::DrawLineValue(int, int, int, int, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::DrawLineAA(double, double, double, double, double, COLORREF) {
    return E_NOTIMPL;
}

HRESULT CImageDrawPart::DrawLineAAInt(int, int, int, int, double, COLORREF) {
    return E_NOTIMPL;
}
