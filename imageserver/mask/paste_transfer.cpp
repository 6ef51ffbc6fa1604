/*
 * Carries out a paste request in three stages: separate the source and mask from the target, clip
 * the source against it, then move the overlap row by row. Rows travel as raw values when the
 * formats are compatible and the rule only picks pixels; otherwise they are turned into colours,
 * combined and written back. Source and mask share one set of coordinates, so the mask must
 * already have the source's size, which MaskAtSourceSize provides.
 */
#include "imageserver/mask/paste_transfer.h"

#include <algorithm>
#include <new>
#include <optional>

#include "imageserver/core/orv_object.h"
#include "imageserver/mask/blend_rows.h"
#include "imageserver/shared/colour_lines.h"
#include "support/cant.h"

namespace {

// The resize of a mask, named as the report of its failure names it.
struct CMaskDeform {
    IImageScale* scale;
    HRESULT CreateResized(IImage* mask, SIZE size) { return scale->CreateResized(mask, size.cx, size.cy); }
};

// One channel above zero is enough to count as not black, so a mask pixel of (0, 0, 1) lets the
// source through. The top byte is ignored.
bool IsBlack(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) == 0;
}

// A blend computes new channel levels, which raw values cannot express in general: the mean of two
// palette indexes is not the index of the mean colour.
bool UsesColoursOnly(PasteRule rule) {
    return rule == PasteRule::Blend || rule == PasteRule::BlendMasked || rule == PasteRule::BlendTransparent;
}

// The value path: raw values move from a compatible source (masks are still read as colours).
void MoveValues(COrvObject& target, const PasteRequest& r, const orv::PasteArea& area, IImageValues* src,
                IImageValues* mask, int keyValue) {
    IImageValues* own = target.Values();
    const int n = area.width;
    std::vector<int> srcValues(static_cast<std::size_t>(n)), dstValues(static_cast<std::size_t>(n));
    std::vector<COLORREF> maskColours(static_cast<std::size_t>(n));
    for (int k = 0; k < area.height; ++k) {
        const int sy = area.srcY + k, dy = area.dstY + k;
        src->GetValueRow(sy, srcValues.data(), area.srcX, area.srcX + n);
        if (r.rule == PasteRule::Copy) {
            own->SetValueRow(dy, srcValues.data(), area.dstX, area.dstX + n);
            continue;
        }
        if (mask != nullptr) {
            // dstValues serves as scratch for the mask's raw values here. They must be converted
            // to colours before the target's row is read into the same buffer below.
            mask->GetValueRow(sy, dstValues.data(), area.srcX, area.srcX + n);
            mask->ValuesToColors(maskColours.data(), dstValues.data(), n);
        }
        // The target's row is read first so that the pixels not taken are written back unchanged;
        // a plain copy replaces the whole span and skips this.
        own->GetValueRow(dy, dstValues.data(), area.dstX, area.dstX + n);
        for (int i = 0; i < n; ++i) {
            // Only Masked and Transparent get this far, since Copy has moved on and the blends
            // never come by value. Transparent compares raw values, so keyValue must be the key in
            // the source's own values.
            const bool take = r.rule == PasteRule::Masked
                                  ? !IsBlack(maskColours[static_cast<std::size_t>(i)])
                                  : srcValues[static_cast<std::size_t>(i)] != keyValue;
            if (take)
                dstValues[static_cast<std::size_t>(i)] = srcValues[static_cast<std::size_t>(i)];
        }
        own->SetValueRow(dy, dstValues.data(), area.dstX, area.dstX + n);
    }
}

// The colour path: source, mask and target rows as colours, mixed, and stored as the target's values.
void MoveColours(COrvObject& target, const PasteRequest& r, const orv::PasteArea& area, IImage* srcImage,
                 IImageValues* src, IImage* maskImage, IImageValues* mask) {
    const int n = area.width;
    const COrvObject* srcDib = COrvObject::FromImage(srcImage);
    if (r.rule == PasteRule::Blend && srcDib != nullptr && srcDib->State().BitCount() == 24 &&
        target.State().BitCount() == 24) {
        // Every channel mixes alike, so the stored bytes mix as they lie. The rows go from the bottom
        // line up, the order they lie in memory, which the processor fetches ahead several times
        // faster than the reverse; an image blended onto itself keeps the top-down order, as its
        // rows may overlap.
        const bool upwards = srcDib != &target;
        for (int j = 0; j < area.height; ++j) {
            const int k = upwards ? area.height - 1 - j : j;
            // Three bytes a pixel: an overlap starting at column 4 begins 12 bytes into the line,
            // and 10 pixels make 30 bytes to mix.
            orv::BlendBytes(target.State().Line(area.dstY + k) + 3 * static_cast<std::size_t>(area.dstX),
                            srcDib->State().Line(area.srcY + k) + 3 * static_cast<std::size_t>(area.srcX),
                            3 * static_cast<std::size_t>(n), r.alpha);
        }
        return;
    }
    CColourLines srcLines(srcImage, src, n), own(target.Image(), target.Values(), n);
    std::optional<CColourLines> maskLines;
    if (mask != nullptr)
        maskLines.emplace(maskImage, mask, n);
    std::vector<COLORREF> dst(static_cast<std::size_t>(n));
    for (int k = 0; k < area.height; ++k) {
        const int sy = area.srcY + k, dy = area.dstY + k;
        const COLORREF* s = srcLines.Read(sy, area.srcX, n);
        // Null without a mask; only the two masked rules below use it, so a request with one of
        // them must carry a mask.
        const COLORREF* m = maskLines ? maskLines->Read(sy, area.srcX, n) : nullptr;
        if (r.rule == PasteRule::Copy) {
            own.Write(dy, area.dstX, n, s);
            continue;
        }
        const COLORREF* d = own.Read(dy, area.dstX, n);
        // Read gives a read-only row, while the rules below change pixels in place, so they work
        // on this copy. Pixels that a rule skips keep the target's colour and are written back
        // with the rest.
        std::copy(d, d + n, dst.begin());
        switch (r.rule) {
            case PasteRule::Masked:
                for (int i = 0; i < n; ++i) {
                    if (!IsBlack(m[i]))
                        dst[static_cast<std::size_t>(i)] = s[i];
                }
                break;
            case PasteRule::Transparent:
                for (int i = 0; i < n; ++i) {
                    if (s[i] != r.key)
                        dst[static_cast<std::size_t>(i)] = s[i];
                }
                break;
            case PasteRule::Blend:
                orv::BlendRow(dst.data(), s, n, r.alpha);
                break;
            case PasteRule::BlendMasked:
                orv::BlendMaskedRow(dst.data(), s, m, n, r.alpha);
                break;
            case PasteRule::BlendTransparent:
                orv::BlendTransparentRow(dst.data(), s, n, r.alpha, r.key);
                break;
            // Already written and passed over above; the case is here so that the switch names
            // every rule.
            case PasteRule::Copy:
                break;
        }
        own.Write(dy, area.dstX, n, dst.data());
    }
}

HRESULT Transfer(COrvObject& target, const PasteRequest& r, IImage* src, IImage* mask) {
    SIZE sizeSrc{};
    HRESULT hr = src->GetSize(&sizeSrc);
    RETURN_IF_FAILED(hr);
    const CDibState& state = target.State();
    orv::PasteArea area{};
    if (!orv::ClipPaste(r.x, r.y, sizeSrc.cx, sizeSrc.cy, state.Width(), state.Height(), &area))
        return S_FALSE;

    // Compatible formats let pixels move without a trip through colours. The blends are ruled out
    // even then, as they have to mix channels.
    const bool byValue = !UsesColoursOnly(r.rule) && target.Image()->IsCompatible(src) == S_OK;
    CInterfacePtr<IImageValues> srcValues, maskValues;
    hr = QueryValues(src, &srcValues);
    RETURN_IF_FAILED(hr);
    if (mask != nullptr) {
        hr = QueryValues(mask, &maskValues);
        RETURN_IF_FAILED(hr);
    }
    int keyValue = 0;
    // The value path compares raw values, so the key colour is translated once through the source.
    // On the colour path the key is compared as it is, and keyValue stays unused.
    if (r.rule == PasteRule::Transparent && byValue) {
        hr = srcValues->ValueOnColor(&keyValue, r.key);
        RETURN_IF_FAILED(hr);
    }

    // The row buffers are vectors, whose allocation may throw; the exception is turned into a
    // result code here so that it does not leave through the interface methods.
    try {
        if (byValue)
            MoveValues(target, r, area, srcValues.get(), maskValues.get(), keyValue);
        else
            MoveColours(target, r, area, src, srcValues.get(), mask, maskValues.get());
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace

HRESULT PasteOnto(COrvObject& target, const PasteRequest& request) {
    if (target.State().IsEmpty())
        return IMG_E_EMPTY;
    IImage* src = request.src;
    IImage* mask = request.mask;
    // Reading and writing the same rows would read pixels already pasted: read from a copy instead.
    CInterfacePtr<IImage> srcCopy, maskCopy;
    // A copy may take the place of either image, so Transfer gets src and mask as arguments of
    // their own and must not go back to the pointers in the request. The two holders keep the
    // copies alive until it returns.
    HRESULT hr = SourceApartFromTarget(target.Image(), src, &srcCopy);
    if (SUCCEEDED(hr))
        hr = SourceApartFromTarget(target.Image(), mask, &maskCopy);
    RETURN_IF_FAILED(hr);
    return Transfer(target, request, src, mask);
}

// On success *sized is a borrowed pointer, to the caller's mask or to the image held by *scratch,
// so the caller keeps both until the paste is over. On failure *sized is left as it was.
HRESULT MaskAtSourceSize(IImage* imgMask, SIZE sizeSrc, CInterfacePtr<IImage>* scratch, IImage** sized) {
    SIZE sizeMask{};
    HRESULT hr = imgMask->GetSize(&sizeMask);
    RETURN_IF_FAILED(hr);
    // Equal sizes need no scratch image, and *scratch is then left untouched.
    if (sizeMask == sizeSrc) {
        *sized = imgMask;
        return S_OK;
    }
    hr = CreateScratchImage(scratch);
    RETURN_IF_FAILED(hr);
    CInterfacePtr<IImageScale> scale;
    hr = (*scratch)->QueryInterface(IID_IImageScale, scale.out());
    RETURN_IF_FAILED(hr);
    CMaskDeform deform{scale.get()};
    CMaskDeform* pImageDeform = &deform;
    // The scale interface belongs to the scratch image, so the resized pixels land there and the
    // caller's mask is only the source.
    hr = CANT_HR(pImageDeform->CreateResized(imgMask, sizeSrc));
    RETURN_IF_FAILED(hr);
    *sized = scratch->get();
    return S_OK;
}
