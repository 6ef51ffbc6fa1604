/*
 * Copies raw pixel values between caller arrays and the stored rows, by pixel, row or column. The
 * span methods check their request before touching a row, and the whole-line methods check the
 * pointer and the image, then pass the full width or height to them. Array element 0 belongs to
 * the start of the span, not to column or row 0.
 */
#include "imageserver/shared/depth_pixels.h"
#include "imageserver/shared/pixel_storage.h"
#include "imageserver/values/image_values_part.h"
#include "support/cant.h"

HRESULT CImageValuesPart::CheckRowSpan(int y, int xStart, int xEnd, const void* buffer) const {
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    // xEnd is exclusive: with a width of 10, the span 0 to 10 fits, 10 to 10 is a valid empty
    // span, and 10 to 11 is refused.
    if (y < 0 || y >= state.Height() || xStart < 0 || xEnd > state.Width() || xStart > xEnd)
        return IMG_E_RANGE;
    return buffer == nullptr ? E_INVALIDARG : S_OK;
}

// Null is tested before emptiness, the reverse of CheckRowSpan, so a null buffer on an empty
// object gives E_INVALIDARG here. The row or column number is left to the span method.
HRESULT CImageValuesPart::CheckWholeLine(const int* values) const {
    if (values == nullptr)
        return E_INVALIDARG;
    return Dib().State().IsEmpty() ? IMG_E_EMPTY : S_OK;
}

HRESULT CImageValuesPart::GetValueRow(int y, int* values, int xStart, int xEnd) {
    const HRESULT hr = CheckRowSpan(y, xStart, xEnd, values);
    RETURN_IF_FAILED(hr);
    const CDibState& state = Dib().State();
    const BYTE* row = state.Line(y);
    const int bitCount = state.BitCount();
    for (int x = xStart; x < xEnd; ++x) *values++ = LoadValue(row, bitCount, x);
    return S_OK;
}

HRESULT CImageValuesPart::GetValueRowAll(int y, int* values) {
    const HRESULT hr = CheckWholeLine(values);
    return FAILED(hr) ? hr : GetValueRow(y, values, 0, Dib().State().Width());
}

HRESULT CImageValuesPart::GetValue(int* pValue, int x, int y) {
    if (pValue == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (x >= 0 && x < state.Width() && y >= 0 && y < state.Height()) {
        *pValue = LoadValue(state.Line(y), state.BitCount(), x);
        return S_OK;
    }
    // Coordinates outside the image end up here, and the one-pixel span makes CheckRowSpan refuse
    // them: at width 10, x = 10 asks for 10 to 11. The caller's value stays unwritten.
    int value = 0;
    const HRESULT hr = CANT_HR_AS("GetValueRow( y, &value, x, x + 1)", GetValueRow(y, &value, x, x + 1));
    RETURN_IF_FAILED(hr);
    *pValue = value;
    return S_OK;
}

HRESULT CImageValuesPart::GetValueColumn(int x, int* values, int yStart, int yEnd) {
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (x < 0 || x >= state.Width() || yStart < 0 || yEnd > state.Height() || yStart > yEnd)
        return IMG_E_RANGE;
    if (values == nullptr)
        return E_INVALIDARG;
    const int bitCount = state.BitCount();
    // Each pixel lies in a different row, so the row address is fetched anew for every y.
    for (int y = yStart; y < yEnd; ++y) *values++ = LoadValue(state.Line(y), bitCount, x);
    return S_OK;
}

HRESULT CImageValuesPart::GetValueColumnAll(int x, int* values) {
    const HRESULT hr = CheckWholeLine(values);
    return FAILED(hr) ? hr : GetValueColumn(x, values, 0, Dib().State().Height());
}

HRESULT CImageValuesPart::SetValueRow(int y, const int* values, int xStart, int xEnd) {
    const HRESULT hr = CheckRowSpan(y, xStart, xEnd, values);
    RETURN_IF_FAILED(hr);
    const CDibState& state = Dib().State();
    // The run is given as a start and a count, so columns 3 to 7 become start 3, count 4.
    StoreValueRun(state.Line(y), state.BitCount(), xStart, values, xEnd - xStart);
    return S_OK;
}

HRESULT CImageValuesPart::SetValueRowAll(int y, const int* values) {
    const HRESULT hr = CheckWholeLine(values);
    return FAILED(hr) ? hr : SetValueRow(y, values, 0, Dib().State().Width());
}

HRESULT CImageValuesPart::SetValue(int x, int y, int value) {
    CDibState& state = Dib().State();
    // For an empty object, SetValueRow stops at its first check and returns IMG_E_EMPTY, whatever
    // the coordinates.
    if (state.IsEmpty())
        return SetValueRow(y, &value, x, x + 1);
    return WithDepthPixels(*this, state, [&](const auto& pixels) { return pixels.SetValue(x, y, value); });
}
