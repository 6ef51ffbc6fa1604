/*
 * Checks the arguments of each pasting call, turns them into a PasteRequest and leaves clipping
 * and pixel work to PasteOnto. Masks are first brought to the source's size, because the row code
 * reads them at source coordinates. Whole-image and rectangle copies reuse the target's own rows
 * when size and format already match, and otherwise hand over to the general copy or crop. Tiling
 * is a series of plain pastes.
 */
#include "imageserver/mask/image_mask_part.h"

#include <cmath>
#include <cstring>

#include "imageserver/core/orv_object.h"
#include "imageserver/mask/paste_transfer.h"
#include "support/cant.h"

namespace {

bool IsAlpha(double alpha) {
    return alpha >= 0.0 && alpha <= 1.0;  // false for a value that is not a number
}

}  // namespace

HRESULT CImageMaskPart::CopyContents(IImage* pImgSrc) {
    if (!HoldsImage(pImgSrc))
        return E_INVALIDARG;
    SIZE sizeImage{};
    HRESULT hr = CANT_HR(pImgSrc->GetSize(&sizeImage));
    RETURN_IF_FAILED(hr);
    const CDibState& state = Dib().State();
    // The rows are overwritten in place only when size and format both match; otherwise the byte
    // count below would not describe both images.
    if (!state.IsEmpty() && state.Width() == sizeImage.cx && state.Height() == sizeImage.cy &&
        Dib().Image()->IsCompatible(pImgSrc) == S_OK) {
        BYTE* bitsSrc = nullptr;
        hr = CANT_HR(pImgSrc->GetBits(&bitsSrc));
        RETURN_IF_FAILED(hr);
        // The same depth and size give the same stride; the source may be this image itself.
        std::memmove(state.Rows(), bitsSrc, static_cast<std::size_t>(state.Stride()) * state.Height());
        return S_OK;
    }
    return Dib().Image()->CopyFrom(pImgSrc);
}

HRESULT CImageMaskPart::CopyRect(IImage* src, int left, int top, int right, int bottom) {
    if (!HoldsImage(src))
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    // The differences are taken in 64 bits, as right - left can exceed the int range.
    const long long width = static_cast<long long>(right) - left,
                    height = static_cast<long long>(bottom) - top;
    // Placing the source at (-left, -top) brings the rectangle's corner to (0, 0), and clipping to
    // the target drops the rest. For the rectangle 10, 5, 110, 55 and a 100 x 50 target, reading
    // starts at source column 10, row 5.
    if (!state.IsEmpty() && Dib().Image()->IsCompatible(src) == S_OK && state.Width() == width &&
        state.Height() == height)
        return Paste(-left, -top, src);
    return Dib().Scale()->Crop(src, RECT{left, top, right, bottom});
}

HRESULT CImageMaskPart::Paste(int x, int y, IImage* src) {
    if (!HoldsImage(src))
        return E_INVALIDARG;
    return PasteOnto(Dib(), PasteRequest{PasteRule::Copy, x, y, src});
}

HRESULT CImageMaskPart::PasteMasked(int x, int y, IImage* src, IImage* mask) {
    if (!HoldsImage(src) || !HoldsImage(mask))
        return E_INVALIDARG;
    SIZE sizeSrc{};
    HRESULT hr = src->GetSize(&sizeSrc);
    RETURN_IF_FAILED(hr);
    CInterfacePtr<IImage> resized;
    // Borrowed: points either to the caller's mask or to the image owned by resized, which
    // therefore has to live until the paste is done.
    IImage* sized = nullptr;
    hr = MaskAtSourceSize(mask, sizeSrc, &resized, &sized);
    RETURN_IF_FAILED(hr);
    return PasteOnto(Dib(), PasteRequest{PasteRule::Masked, x, y, src, sized});
}

HRESULT CImageMaskPart::PasteTransparent(int x, int y, IImage* src, COLORREF clrKey) {
    if (!HoldsImage(src))
        return E_INVALIDARG;
    return PasteOnto(Dib(), PasteRequest{PasteRule::Transparent, x, y, src, nullptr, 1.0, clrKey});
}

// The request is taken by value so that its mask can be swapped for the resized one. A source or
// mask without an image gives IMG_E_NOIMAGE here, where the unblended pastes give E_INVALIDARG.
HRESULT CImageMaskPart::Blend(PasteRequest request) {
    IImage* imgSrc = request.src;
    IImage* imgMask = request.mask;
    const bool masked = request.rule == PasteRule::BlendMasked;
    if (!HoldsImage(imgSrc) || (masked && !HoldsImage(imgMask)))
        return IMG_E_NOIMAGE;
    // The integer weights of the plain blend need alpha in 0..1, so the check comes before any
    // pixel work.
    if (!IsAlpha(request.alpha))
        return IMG_E_PARAM;
    SIZE sizeSrc{}, sizeMask{};
    HRESULT hr = CANT_HR(imgSrc->GetSize(&sizeSrc));
    RETURN_IF_FAILED(hr);
    if (!masked)
        return PasteOnto(Dib(), request);
    hr = CANT_HR(imgMask->GetSize(&sizeMask));
    RETURN_IF_FAILED(hr);
    CInterfacePtr<IImage> resized;
    hr = MaskAtSourceSize(imgMask, sizeSrc, &resized, &request.mask);
    RETURN_IF_FAILED(hr);
    return PasteOnto(Dib(), request);
}

HRESULT CImageMaskPart::PasteBlend(int x, int y, IImage* src, double alpha) {
    return Blend(PasteRequest{PasteRule::Blend, x, y, src, nullptr, alpha});
}

HRESULT CImageMaskPart::PasteBlendMasked(int x, int y, IImage* src, double alpha, IImage* mask) {
    return Blend(PasteRequest{PasteRule::BlendMasked, x, y, src, mask, alpha});
}

HRESULT CImageMaskPart::PasteBlendTransparent(int x, int y, IImage* src, double alpha, COLORREF clrKey) {
    return Blend(PasteRequest{PasteRule::BlendTransparent, x, y, src, nullptr, alpha, clrKey});
}

HRESULT CImageMaskPart::Tile(int x, int y, IImage* imgSrc) {
    if (!HoldsImage(imgSrc))
        return E_INVALIDARG;
    SIZE sizeSrc{};
    HRESULT hr = CANT_HR(imgSrc->GetSize(&sizeSrc));
    RETURN_IF_FAILED(hr);
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    // TileGrid divides by both sizes, so neither may be zero.
    if (sizeSrc.cx <= 0 || sizeSrc.cy <= 0)
        return S_FALSE;
    // With x = 30, a tile 100 wide and a target 250 wide, x0 is -70 and 4 columns start at -70,
    // 30, 130 and 230.
    const orv::TileOrigin grid = orv::TileGrid(x, y, sizeSrc.cx, sizeSrc.cy, state.Width(), state.Height());
    for (int i = 0; i < grid.columns; ++i) {
        for (int j = 0; j < grid.rows; ++j) {
            hr = Paste(grid.x0 + i * sizeSrc.cx, grid.y0 + j * sizeSrc.cy, imgSrc);
            // A tile wholly outside the target gives S_FALSE, which is not a failure, so the loop
            // goes on.
            RETURN_IF_FAILED(hr);
        }
    }
    return S_OK;
}
