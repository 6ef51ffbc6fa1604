#include "imageserver/mask/paste_transfer.h"

#include <new>

#include "imageserver/core/orv_dib.h"
#include "imageserver/mask/blend_rows.h"
#include "support/cant.h"

namespace {

// The resize of a mask, named as the report of its failure names it.
struct CMaskDeform {
    IImageScale* scale;
    HRESULT CreateResized(IImage* mask, SIZE size) { return scale->CreateResized(mask, size.cx, size.cy); }
};

bool IsBlack(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) == 0;
}

struct RowBuffers {
    explicit RowBuffers(int n) : srcValues(n), dstValues(n), srcColours(n), dstColours(n), maskColours(n) {}
    std::vector<int> srcValues, dstValues;
    std::vector<COLORREF> srcColours, dstColours, maskColours;
};

bool UsesColoursOnly(PasteRule rule) {
    return rule == PasteRule::Blend || rule == PasteRule::BlendMasked || rule == PasteRule::BlendTransparent;
}

HRESULT Transfer(OrvDib& target, const PasteRequest& r, IImage* src, IImage* mask) {
    SIZE sizeSrc{};
    HRESULT hr = src->GetSize(&sizeSrc);
    if (FAILED(hr))
        return hr;
    const CDibState& state = target.State();
    orv::PasteArea area{};
    if (!orv::ClipPaste(r.x, r.y, sizeSrc.cx, sizeSrc.cy, state.Width(), state.Height(), &area))
        return S_FALSE;

    const bool byValue = !UsesColoursOnly(r.rule) && target.Image()->IsCompatible(src) == S_OK;
    COrvRef<IImageValues> srcValues, maskValues;
    hr = QueryValues(src, &srcValues);
    if (FAILED(hr))
        return hr;
    if (mask != nullptr) {
        hr = QueryValues(mask, &maskValues);
        if (FAILED(hr))
            return hr;
    }
    int keyValue = 0;
    if (r.rule == PasteRule::Transparent && byValue) {
        hr = srcValues->ValueOnColor(&keyValue, r.key);
        if (FAILED(hr))
            return hr;
    }

    IImageValues* own = target.Values();
    const int n = area.width;
    try {
        RowBuffers b(n);
        for (int k = 0; k < area.height; ++k) {
            const int sy = area.srcY + k, dy = area.dstY + k;
            srcValues->GetValueRow(sy, b.srcValues.data(), area.srcX, area.srcX + n);
            if (maskValues) {
                maskValues->GetValueRow(sy, b.dstValues.data(), area.srcX, area.srcX + n);
                maskValues->ValuesToColors(b.maskColours.data(), b.dstValues.data(), n);
            }
            if (!byValue)
                srcValues->ValuesToColors(b.srcColours.data(), b.srcValues.data(), n);
            const bool readsTarget = r.rule != PasteRule::Copy;
            if (readsTarget) {
                own->GetValueRow(dy, b.dstValues.data(), area.dstX, area.dstX + n);
                if (!byValue)
                    own->ValuesToColors(b.dstColours.data(), b.dstValues.data(), n);
            }
            switch (r.rule) {
                case PasteRule::Copy:
                    if (!byValue)
                        b.dstColours.swap(b.srcColours);
                    else
                        b.dstValues.swap(b.srcValues);
                    break;
                case PasteRule::Masked:
                    for (int i = 0; i < n; ++i) {
                        if (IsBlack(b.maskColours[i]))
                            continue;
                        if (byValue)
                            b.dstValues[i] = b.srcValues[i];
                        else
                            b.dstColours[i] = b.srcColours[i];
                    }
                    break;
                case PasteRule::Transparent:
                    for (int i = 0; i < n; ++i) {
                        if (byValue && b.srcValues[i] != keyValue)
                            b.dstValues[i] = b.srcValues[i];
                        else if (!byValue && b.srcColours[i] != r.key)
                            b.dstColours[i] = b.srcColours[i];
                    }
                    break;
                case PasteRule::Blend:
                    orv::BlendRow(b.dstColours.data(), b.srcColours.data(), n, r.alpha);
                    break;
                case PasteRule::BlendMasked:
                    orv::BlendMaskedRow(b.dstColours.data(), b.srcColours.data(), b.maskColours.data(), n,
                                        r.alpha);
                    break;
                case PasteRule::BlendTransparent:
                    orv::BlendTransparentRow(b.dstColours.data(), b.srcColours.data(), n, r.alpha, r.key);
                    break;
            }
            if (!byValue)
                own->ColorsToValues(b.dstValues.data(), b.dstColours.data(), n);
            own->SetValueRow(dy, b.dstValues.data(), area.dstX, area.dstX + n);
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace

HRESULT PasteOnto(OrvDib& target, const PasteRequest& request) {
    if (target.State().IsEmpty())
        return IMG_E_EMPTY;
    IImage* src = request.src;
    IImage* mask = request.mask;
    // Reading and writing the same rows would read pixels already pasted: read from a copy instead.
    COrvRef<IImage> srcCopy, maskCopy;
    if (src == target.Image()) {
        HRESULT hr = CreateScratchImage(&srcCopy);
        if (SUCCEEDED(hr))
            hr = srcCopy->CopyFrom(src);
        if (FAILED(hr))
            return hr;
        src = srcCopy.get();
    }
    if (mask != nullptr && mask == target.Image()) {
        HRESULT hr = CreateScratchImage(&maskCopy);
        if (SUCCEEDED(hr))
            hr = maskCopy->CopyFrom(mask);
        if (FAILED(hr))
            return hr;
        mask = maskCopy.get();
    }
    return Transfer(target, request, src, mask);
}

HRESULT MaskAtSourceSize(IImage* imgMask, SIZE sizeSrc, COrvRef<IImage>* scratch, IImage** sized) {
    SIZE sizeMask{};
    HRESULT hr = imgMask->GetSize(&sizeMask);
    if (FAILED(hr))
        return hr;
    if (sizeMask == sizeSrc) {
        *sized = imgMask;
        return S_OK;
    }
    hr = CreateScratchImage(scratch);
    if (FAILED(hr))
        return hr;
    COrvRef<IImageScale> scale;
    hr = (*scratch)->QueryInterface(IID_IImageScale, scale.out());
    if (FAILED(hr))
        return hr;
    CMaskDeform deform{scale.get()};
    CMaskDeform* pImageDeform = &deform;
    hr = CANT_HR(pImageDeform->CreateResized(imgMask, sizeSrc));
    if (FAILED(hr))
        return hr;
    *sized = scratch->get();
    return S_OK;
}
