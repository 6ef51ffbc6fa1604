#include "imageserver/shared/value_colors.h"
#include "imageserver/values/image_values_part.h"

HRESULT CImageValuesPart::ValuesToColors(COLORREF* clrs, const int* values, int count) {
    if (clrs == nullptr || values == nullptr || count < 0)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (count == 0)
        count = state.Width();
    bool allIndexed = true;
    for (int k = 0; k < count; ++k) allIndexed &= ValueToColor(state, values[k], &clrs[k]);
    return allIndexed ? S_OK : IMG_E_INDEX;
}

HRESULT CImageValuesPart::ColorOnValue(COLORREF* clr, int value) {
    if (clr == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    return ValueToColor(state, value, clr) ? S_OK : IMG_E_INDEX;
}

HRESULT CImageValuesPart::ColorsToValues(int* values, const COLORREF* clrs, int count) {
    if (values == nullptr || clrs == nullptr || count < 0)
        return E_INVALIDARG;
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (count == 0)
        count = state.Width();
    for (int k = 0; k < count; ++k) values[k] = ColorToValue(state, clrs[k]);
    return S_OK;
}

HRESULT CImageValuesPart::ValueOnColor(int* value, COLORREF clr) {
    if (value == nullptr)
        return E_INVALIDARG;
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    *value = ColorToValue(state, clr);
    return S_OK;
}
