/*
 * Fills, mirrors and draws lines on the object's image, reached through Dib(). Fill and DrawLine
 * turn their colour into a pixel value and hand over to the value variants, while antialiased
 * lines keep the colour, since it is blended with what is already there. An empty image ends an
 * operation with an error before any pixel is touched, and row buffers are obtained before the
 * first write, so running out of memory leaves the picture unchanged.
 */
#include "imageserver/draw/image_draw_part.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "imageserver/core/orv_object.h"
#include "imageserver/draw/object_lines.h"
#include "imageserver/shared/value_colors.h"

namespace {

// A buffer of count entries, or null when there is no memory for it.
template <class T>
std::unique_ptr<T[]> NewBuffer(std::size_t count) {
    // The nothrow form gives null instead of an exception, which callers turn into E_OUTOFMEMORY.
    // Elements start uninitialised, so a row must be filled before it is read.
    return std::unique_ptr<T[]>(new (std::nothrow) T[count == 0 ? 1 : count]);
}

// Coordinates reach integer conversions inside the 32-bit range: far points are pulled in to it.
double ClampCoordinate(double v) {
    // Infinities become the ends of the range, but NaN comes back as NaN because it compares false
    // with both bounds; DrawLineAA therefore rejects NaN before calling this.
    return std::clamp(v, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
}

}  // namespace

HRESULT CImageDrawPart::Fill(COLORREF clr) {
    int value = 0;
    // Drawing traces nothing: the failed conversion (an empty image) goes back to the caller alone.
    const HRESULT hr = Dib().Values()->ValueOnColor(&value, clr);
    RETURN_IF_FAILED(hr);
    return Dib().Draw()->FillValue(value);
}

HRESULT CImageDrawPart::FillValue(int value) {
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_NOIMAGE;
    const int width = state.Width();
    std::unique_ptr<int[]> row = NewBuffer<int>(static_cast<std::size_t>(width));
    if (!row)
        return E_OUTOFMEMORY;
    std::fill_n(row.get(), width, value);
    IImageValues* values = Dib().Values();
    for (int y = state.Height() - 1; y >= 0; --y) values->SetValueRowAll(y, row.get());
    return S_OK;
}

HRESULT CImageDrawPart::FlipHorizontal() {
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_NOIMAGE;
    const int width = state.Width();
    std::unique_ptr<int[]> row = NewBuffer<int>(static_cast<std::size_t>(width));
    if (!row)
        return E_OUTOFMEMORY;
    IImageValues* values = Dib().Values();
    for (int y = state.Height() - 1; y >= 0; --y) {
        values->GetValueRowAll(y, row.get());
        // The row holds one int per pixel, so reversing it needs no knowledge of how the image's
        // depth packs pixels into bytes.
        std::reverse(row.get(), row.get() + width);
        values->SetValueRowAll(y, row.get());
    }
    return S_OK;
}

HRESULT CImageDrawPart::FlipVertical() {
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_NOIMAGE;
    const std::size_t stride = state.Stride();
    std::unique_ptr<BYTE[]> swap = NewBuffer<BYTE>(stride);
    if (!swap)
        return E_OUTOFMEMORY;
    BYTE* rows = state.Rows();
    const int height = state.Height();
    // Rows are exchanged in pairs from the outside in: with height 5, rows 0 and 4, then 1 and 3,
    // while row 2 stays. Stopping at half the height also keeps low and high distinct, as memcpy
    // requires.
    for (int k = 0; k < height / 2; ++k) {
        BYTE* low = rows + stride * k;
        BYTE* high = rows + stride * (height - 1 - k);
        std::memcpy(swap.get(), low, stride);
        std::memcpy(low, high, stride);
        std::memcpy(high, swap.get(), stride);
    }
    return S_OK;
}

HRESULT CImageDrawPart::Reserved1(int, int) {
    return S_OK;
}

HRESULT CImageDrawPart::Reserved2(int) {
    return S_OK;
}

HRESULT CImageDrawPart::Reserved3(int a) {
    return Reserved2(a);
}

HRESULT CImageDrawPart::DrawLine(int x1, int y1, int x2, int y2, int width, COLORREF clr) {
    // The colour's value as ValueOnColor gives it, and this part's own DrawLineValue, both without
    // a call through the interfaces: a picture draws many short lines.
    CDibState& state = Dib().State();
    // The 0 is never drawn: DrawLineValue returns IMG_E_NOIMAGE for an empty image before it looks
    // at the value.
    const int value = state.IsEmpty() ? 0 : ColorToValue(state, clr);
    return CImageDrawPart::DrawLineValue(x1, y1, x2, y2, width, value);
}

HRESULT CImageDrawPart::DrawLineValue(int x1, int y1, int x2, int y2, int width, int value) {
    if (Dib().State().IsEmpty())
        return IMG_E_NOIMAGE;
    // Zero and negative widths report different errors, and an empty image takes precedence over
    // both.
    if (width == 0)
        return E_FAIL;
    if (width < 0)
        return E_INVALIDARG;
    DrawValueLine(*Dib().Values(), Dib().State(), x1, y1, x2, y2, width, value);
    return S_OK;
}

HRESULT CImageDrawPart::DrawLineAA(double x1, double y1, double x2, double y2, double width, COLORREF clr) {
    if (Dib().State().IsEmpty())
        return IMG_E_NOIMAGE;
    // Infinite widths are refused because only the coordinates are clamped. Width 0 passes and
    // succeeds, though its peak coverage of 0 changes no colour.
    if (!std::isfinite(width) || width < 0)
        return E_INVALIDARG;
    if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2))
        return E_INVALIDARG;
    // Each coordinate is clamped by itself, so a far end point can change the slope: (1e10, 5e9)
    // lands on the diagonal.
    DrawColorLineAA(*Dib().Values(), Dib().State(), ClampCoordinate(x1), ClampCoordinate(y1),
                    ClampCoordinate(x2), ClampCoordinate(y2), width, clr);
    return S_OK;
}

HRESULT CImageDrawPart::DrawLineAAInt(int x1, int y1, int x2, int y2, double width, COLORREF clr) {
    // Every int is exact as a double and already within the clamping range, so only the width can
    // be refused as an argument.
    return Dib().Draw()->DrawLineAA(x1, y1, x2, y2, width, clr);
}
