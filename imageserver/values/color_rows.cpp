/*
 * Reads and writes pixel colours one at a time, over part of a row, or over a whole row. Row
 * requests pass through a temporary array of pixel values: reading fetches the values and then
 * converts them, while writing converts the colours first and then stores the results. Both
 * directions share one opening step that checks the span and allocates that array.
 */
#include <memory>
#include <new>

#include "imageserver/shared/depth_pixels.h"
#include "imageserver/values/image_values_part.h"
#include "support/cant.h"

HRESULT CImageValuesPart::GetColor(COLORREF* pClr, int x, int y) {
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return GetColorThroughValue(*this, state, pClr, x, y);
    return WithDepthPixels(*this, state, [&](const auto& pixels) { return pixels.GetColor(pClr, x, y); });
}

HRESULT CImageValuesPart::ColourRowValues(int y, const COLORREF* clrs, int xStart, int xEnd,
                                          std::unique_ptr<int[]>* values) {
    // The buffer is checked even for an empty span, so a null clrs fails there too.
    const HRESULT hr = CheckRowSpan(y, xStart, xEnd, clrs);
    RETURN_IF_FAILED(hr);
    if (xStart == xEnd)
        return S_FALSE;
    // The nothrow form turns a failed allocation into a null pointer, and so into E_OUTOFMEMORY
    // rather than an exception.
    values->reset(new (std::nothrow) int[static_cast<std::size_t>(xEnd - xStart)]);
    return *values ? S_OK : E_OUTOFMEMORY;
}

HRESULT CImageValuesPart::GetColorRow(int y, COLORREF* clrs, int xStart, int xEnd) {
    std::unique_ptr<int[]> values;
    const HRESULT hr = ColourRowValues(y, clrs, xStart, xEnd, &values);
    // S_FALSE counts as success but comes without a buffer, so the test is against S_OK; a span of
    // 3 to 3 ends here as S_OK.
    if (hr != S_OK)
        return FAILED(hr) ? hr : S_OK;
    GetValueRow(y, values.get(), xStart, xEnd);
    ValuesToColors(clrs, values.get(), xEnd - xStart);
    return S_OK;
}

HRESULT CImageValuesPart::GetColorRowAll(int y, COLORREF* clrs) {
    if (Dib().State().IsEmpty())
        return IMG_E_EMPTY;
    return GetColorRow(y, clrs, 0, Dib().State().Width());
}

HRESULT CImageValuesPart::SetColor(int x, int y, COLORREF clr) {
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    return WithDepthPixels(*this, state, [&](const auto& pixels) { return pixels.SetColor(x, y, clr); });
}

HRESULT CImageValuesPart::SetColorRow(int y, const COLORREF* clrs, int xStart, int xEnd) {
    std::unique_ptr<int[]> values;
    const HRESULT hr = ColourRowValues(y, clrs, xStart, xEnd, &values);
    if (hr != S_OK)
        return FAILED(hr) ? hr : S_OK;
    ColorsToValues(values.get(), clrs, xEnd - xStart);
    SetValueRow(y, values.get(), xStart, xEnd);
    return S_OK;
}

HRESULT CImageValuesPart::SetColorRowAll(int y, const COLORREF* clrs) {
    if (Dib().State().IsEmpty())
        return IMG_E_EMPTY;
    return SetColorRow(y, clrs, 0, Dib().State().Width());
}
