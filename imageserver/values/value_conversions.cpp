/*
 * Converts single values or whole arrays between values and colours for the held image. Each
 * method checks its arguments before the image, so a null pointer gives E_INVALIDARG even on an
 * empty object. Array calls choose the depth once and then run a loop built for it, except at 4
 * and 8 bits, where each element goes through the colour table or palette.
 */
#include "imageserver/shared/value_colors.h"
#include "imageserver/values/image_values_part.h"

namespace {

// One loop per depth, so that a row decides its depth once and not once per pixel.
template <int kDepth>
void ToColors(COLORREF* clrs, const int* values, int count) {
    for (int k = 0; k < count; ++k) clrs[k] = ValueToColorOf<kDepth>(values[k]);
}

template <int kDepth>
void ToValues(int* values, const COLORREF* clrs, int count) {
    for (int k = 0; k < count; ++k) values[k] = ColorToValueOf<kDepth>(clrs[k]);
}

}  // namespace

HRESULT CImageValuesPart::ValuesToColors(COLORREF* clrs, const int* values, int count) {
    if (clrs == nullptr || values == nullptr || count < 0)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    // Zero stands for a whole row, so both arrays must then hold as many elements as the image is
    // wide.
    if (count == 0)
        count = state.Width();
    switch (state.Depth()) {
        case 1:
            ToColors<1>(clrs, values, count);
            return S_OK;
        case 4:
        case 8: {
            bool allIndexed = true;
            // The &= does not short-circuit, so the loop goes on after a bad index: with 16 table
            // entries, values 3, 20, 5 fill all three colours, the middle one black, and give
            // IMG_E_INDEX.
            for (int k = 0; k < count; ++k) allIndexed &= IndexToColor(state, values[k], &clrs[k]);
            return allIndexed ? S_OK : IMG_E_INDEX;
        }
        case 15:
            ToColors<15>(clrs, values, count);
            return S_OK;
        case 16:
            ToColors<16>(clrs, values, count);
            return S_OK;
        // Depths 24 and 32 share one conversion, which drops the top byte of the value.
        default:
            ToColors<24>(clrs, values, count);
            return S_OK;
    }
}

HRESULT CImageValuesPart::ColorOnValue(COLORREF* clr, int value) {
    if (clr == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    // On IMG_E_INDEX the colour has still been written, as black.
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
    switch (state.Depth()) {
        case 1:
            ToValues<1>(values, clrs, count);
            break;
        case 4:
        case 8:
            // Needs the state non-const, since ColorToIndex asks it for its palette object; the
            // search is repeated for each element, even for equal colours.
            for (int k = 0; k < count; ++k) values[k] = ColorToIndex(state, clrs[k]);
            break;
        case 15:
            ToValues<15>(values, clrs, count);
            break;
        case 16:
            ToValues<16>(values, clrs, count);
            break;
        default:
            ToValues<24>(values, clrs, count);
            break;
    }
    return S_OK;
}

// For 4 and 8 bits the value is the nearest entry, so converting it back may give a different
// colour.
HRESULT CImageValuesPart::ValueOnColor(int* value, COLORREF clr) {
    if (value == nullptr)
        return E_INVALIDARG;
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    *value = ColorToValue(state, clr);
    return S_OK;
}
