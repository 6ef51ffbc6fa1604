/*
 * Answers every method of the pixel interface with E_NOTIMPL, without looking at the image or the
 * arguments.
 */
#include "imageserver/values/image_values_part.h"

#include "imageserver/core/orv_dib.h"

// The colour is not written, so a caller has to test the result before reading its variable.
HRESULT CImageValuesPart::GetColor(COLORREF*, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::GetColorRow(int, COLORREF*, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::GetColorRowAll(int, COLORREF*) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::GetValueColumn(int, int*, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::GetValueColumnAll(int, int*) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::GetValue(int*, int, int) {
    return E_NOTIMPL;
}

// The buffer keeps its earlier contents, even for an empty span, because the span is not examined.
HRESULT CImageValuesPart::GetValueRow(int, int*, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::GetValueRowAll(int, int*) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::ValuesToColors(COLORREF*, const int*, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::ColorOnValue(COLORREF*, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::ColorsToValues(int*, const COLORREF*, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::ValueOnColor(int*, COLORREF) {
    return E_NOTIMPL;
}

// The failure code is the caller's sign that the pixel still has its old value.
HRESULT CImageValuesPart::SetValue(int, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::SetValueRow(int, const int*, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::SetValueRowAll(int, const int*) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::SetColor(int, int, COLORREF) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::SetColorRow(int, const COLORREF*, int, int) {
    return E_NOTIMPL;
}

HRESULT CImageValuesPart::SetColorRowAll(int, const COLORREF*) {
    return E_NOTIMPL;
}

// Neither the count nor the pointer is set, so after this result a caller must not read or free
// through them.
HRESULT CImageValuesPart::TraceContour(COLORREF, int*, POINT**) {
    return E_NOTIMPL;
}
