/*
 * Reads a pixel's colour in two interface calls, after refusing a null pointer first and an empty
 * image second.
 */
#include "imageserver/shared/depth_pixels.h"

#include "support/cant.h"

HRESULT GetColorThroughValue(IImageValues& values, const CDibState& state, COLORREF* clr, int x, int y) {
    if (clr == nullptr)
        return E_INVALIDARG;
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    int val = 0;
    HRESULT hr = CANT_HR_AS("GetValue(&val, x, y)", values.GetValue(&val, x, y));
    RETURN_IF_FAILED(hr);
    // Filled in place of *clr, which a failed lookup thus leaves untouched.
    COLORREF colour = 0;
    hr = CANT_HR_AS("ColorOnValue(&clr, val)", values.ColorOnValue(&colour, val));
    RETURN_IF_FAILED(hr);
    *clr = colour;
    return S_OK;
}
