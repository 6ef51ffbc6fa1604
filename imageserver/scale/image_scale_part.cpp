/*
 * Fills this object's image from another one: turned a quarter, resized, framed, cropped or scaled
 * by a whole factor. Each operation first secures the source and empties the target, then creates
 * the target in the source's depth and palette, and only then moves pixels. Rotate and Resize copy
 * straight between stored rows where both layouts allow it and otherwise go through rows of values
 * or colours. As depth and palette match, raw values can be handed over without conversion. The
 * short public methods only choose the flags for Rotate, Resize and Scale.
 */
#include "imageserver/scale/image_scale_part.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "imageserver/core/orv_object.h"
#include "imageserver/scale/resize_mapping.h"
#include "imageserver/scale/resize_stored.h"
#include "imageserver/scale/rotate_bytes.h"
#include "imageserver/scale/scale_source.h"
#include "imageserver/scale/smooth_resize.h"
#include "imageserver/scale/smooth_stored.h"
#include "imageserver/shared/colour_lines.h"
#include "support/cant.h"

HRESULT CImageScalePart::Create(int clrdepth, SIZE size, WORD cPE, const COLORREF* arrPE) {
    return Dib().Image()->Create(clrdepth, size, cPE, arrPE);
}

HRESULT CImageScalePart::RotateClockwise(IImage* src) {
    return Rotate(src, true);
}

HRESULT CImageScalePart::RotateCounterClockwise(IImage* src) {
    return Rotate(src, false);
}

HRESULT CImageScalePart::Rotate(IImage* DibSrc, bool clockwise) {
    // Owns the palette array and, when source and target are one object, the copy that DibSrc
    // names after Read, so it has to live until the last pixel is moved.
    CScaleSource facts;
    HRESULT hr = facts.Read(Dib().Image(), DibSrc);
    RETURN_IF_FAILED(hr);
    const int clrtype = facts.clrtype;
    const WORD cPE = facts.cPE;
    const COLORREF* arrPE = facts.arrPE.get();
    // The sides swap: a source 300 wide and 200 high gives a result 200 wide and 300 high, so
    // size.cx is the length of a source column and size.cy the number of columns.
    const SIZE size{facts.sizeSrc.cy, facts.sizeSrc.cx};
    hr = CANT_HR(Create(clrtype, size, cPE, arrPE));
    RETURN_IF_FAILED(hr);
    const COrvObject* srcDib = COrvObject::FromImage(DibSrc);
    if (srcDib != nullptr && CanRotateStoredPixels(srcDib->State(), Dib().State())) {
        RotateStoredPixels(srcDib->State(), Dib().State(), clockwise);
        return S_OK;
    }
    CInterfacePtr<IImageValues> src;
    // A failure here is not returned at once: the loop does not start, and the common exit below
    // empties the target that Create has already made.
    hr = QueryValues(DibSrc, &src);
    try {
        std::vector<int> column(static_cast<std::size_t>(size.cx));
        IImageValues* own = Dib().Values();
        // Source column n, read top to bottom, is result line n reversed (clockwise) or result
        // line W - 1 - n as it is; the clockwise turn stops at a failed read or write.
        for (int n = size.cy - 1; n >= 0 && SUCCEEDED(hr); --n) {
            const HRESULT read = src->GetValueColumnAll(n, column.data());
            if (!clockwise) {
                own->SetValueRowAll(size.cy - 1 - n, column.data());
                continue;
            }
            hr = read;
            if (SUCCEEDED(hr)) {
                std::reverse(column.begin(), column.end());
                hr = own->SetValueRowAll(n, column.data());
            }
        }
    } catch (const std::bad_alloc&) {
        hr = E_OUTOFMEMORY;
    }
    if (FAILED(hr)) {
        Dib().Image()->Destroy();
        return hr;
    }
    return S_OK;
}

HRESULT CImageScalePart::CreateResizedSmooth(IImage* src, int cx, int cy) {
    return Resize(src, cx, cy, true);
}

HRESULT CImageScalePart::CreateResized(IImage* src, int cx, int cy) {
    return Resize(src, cx, cy, false);
}

HRESULT CImageScalePart::Resize(IImage* DibSrc, int cx, int cy, bool smooth) {
    CScaleSource facts;
    HRESULT hr = facts.Read(Dib().Image(), DibSrc);
    RETURN_IF_FAILED(hr);
    // The mappings divide by the result size (less one) and sample the source: neither may be empty.
    const SIZE sizeSrc = facts.sizeSrc;
    if (cx <= 0 || cy <= 0 || sizeSrc.cx <= 0 || sizeSrc.cy <= 0)
        return E_INVALIDARG;
    const int clrtype = facts.clrtype;
    const WORD cPE = facts.cPE;
    const COLORREF* arrPE = facts.arrPE.get();
    const SIZE sizeTgt{cx, cy};
    hr = CANT_HR(Create(clrtype, sizeTgt, cPE, arrPE));
    RETURN_IF_FAILED(hr);
    CInterfacePtr<IImageValues> src;
    hr = QueryValues(DibSrc, &src);
    RETURN_IF_FAILED(hr);
    IImageValues* own = Dib().Values();
    try {
        CColourLines in(DibSrc, src.get(), sizeSrc.cx), out(Dib().Image(), own, cx);
        const COrvObject* srcDib = COrvObject::FromImage(DibSrc);
        const bool stored = srcDib != nullptr && BothStored24(srcDib->State(), Dib().State());
        // Both routines refuse before they write anything, so they can be tried in turn. From 100
        // x 80, a result of 50 x 40 divides evenly and is taken by the first, 150 x 120 grows both
        // ways and is taken by the second, while 150 x 40 suits neither and goes through
        // SmoothResize.
        if (smooth && stored &&
            (SmoothShrinkStored(srcDib->State(), Dib().State()) ||
             SmoothGrowStored(srcDib->State(), Dib().State())))
            return S_OK;
        if (smooth) {
            orv::SmoothResize(
                sizeSrc.cx, sizeSrc.cy, cx, cy,
                [&](int line, COLORREF* colours) { std::copy_n(in.Read(line), sizeSrc.cx, colours); },
                [&](int line, const COLORREF* colours) { out.Write(line, colours); });
        } else {
            const orv::ResizeMapping map = orv::NearestResizeMapping(sizeSrc.cx, sizeSrc.cy, cx, cy);
            if (stored) {
                ResizeNearestStored(srcDib->State(), Dib().State(), map);
                return S_OK;
            }
            std::vector<COLORREF> resized(static_cast<std::size_t>(cx));
            const COLORREF* line = nullptr;
            int lineRead = -1;
            for (int t = cy - 1; t >= 0; --t) {
                const int s = map.lines[static_cast<std::size_t>(t)];
                if (line == nullptr || s != lineRead) {
                    line = in.Read(s);
                    lineRead = s;
                }
                for (int k = 0; k < cx; ++k)
                    resized[static_cast<std::size_t>(k)] = line[map.columns[static_cast<std::size_t>(k)]];
                out.Write(t, resized.data());
            }
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CImageScalePart::AddBorder(IImage* DibSrc, COLORREF clr, int left, int top, int right, int bottom) {
    CScaleSource facts;
    HRESULT hr = facts.Read(Dib().Image(), DibSrc);
    RETURN_IF_FAILED(hr);
    // Negative widths would place the source outside its own lines.
    if (left < 0 || top < 0 || right < 0 || bottom < 0)
        return E_INVALIDARG;
    const int clrtype = facts.clrtype;
    const WORD cPE = facts.cPE;
    const COLORREF* arrPE = facts.arrPE.get();
    const SIZE sizeSrc = facts.sizeSrc;
    // The sums are made in 64 bits; a total that does not fit 32 bits becomes (-1, -1), which
    // Create refuses.
    const SIZE size = CSize(static_cast<long long>(sizeSrc.cx) + left + right,
                            static_cast<long long>(sizeSrc.cy) + top + bottom);
    hr = CANT_HR_AS("Create( clrtype, size, cPE, arrPE)", Create(clrtype, size, cPE, arrPE));
    RETURN_IF_FAILED(hr);
    CInterfacePtr<IImageValues> src;
    hr = QueryValues(DibSrc, &src);
    IImageValues* own = Dib().Values();
    int border = 0;
    if (SUCCEEDED(hr))
        hr = own->ValueOnColor(&border, clr);
    try {
        std::vector<int> line(static_cast<std::size_t>(size.cx), border);
        for (int i = size.cy - 1; i >= 0 && SUCCEEDED(hr); --i) {
            if (i >= top && i < size.cy - bottom) {
                std::fill(line.begin(), line.begin() + left, border);
                std::fill(line.end() - right, line.end(), border);
                hr = src->GetValueRowAll(i - top, line.data() + left);
                if (SUCCEEDED(hr))
                    hr = own->SetValueRowAll(i, line.data());
            } else {
                std::fill(line.begin(), line.end(), border);
                hr = own->SetValueRowAll(i, line.data());
            }
        }
    } catch (const std::bad_alloc&) {
        hr = E_FAIL;
    }
    // Every failure after Create, lack of memory included, ends here: the half-filled target is
    // emptied and the caller gets E_FAIL whatever the first code was.
    if (FAILED(hr)) {
        Dib().Image()->Destroy();
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CImageScalePart::Crop(IImage* Image, RECT rect) {
    // Tested before the target is touched, so a refused source leaves the old picture in place.
    if (!HoldsImage(Image))
        return E_INVALIDARG;
    // Cropping an image into itself needs the copy before Destroy empties it, and the copy has to
    // last until Paste has read it.
    CInterfacePtr<IImage> copy;
    HRESULT hr = SourceApartFromTarget(Dib().Image(), Image, &copy);
    RETURN_IF_FAILED(hr);
    Dib().Image()->Destroy();
    SIZE size{};
    hr = CANT_HR(Image->GetSize(&size));
    RETURN_IF_FAILED(hr);
    WORD cPE = 0;
    CTaskMemPtr<COLORREF> arrPE;
    int clrtype = 0;
    Image->GetPalette(&cPE, arrPE.put());
    Image->GetDepthColor(&clrtype);
    // The differences need 64 bits: right = 2147483647 with left = -1 is 2147483648 wide, which
    // CSize turns into the refused (-1, -1). A right edge left of the left edge ends the same way.
    const SIZE sizeCrop =
        CSize(static_cast<long long>(rect.right) - rect.left, static_cast<long long>(rect.bottom) - rect.top);
    hr = Create(clrtype, sizeCrop, cPE, arrPE.get());
    RETURN_IF_FAILED(hr);
    // Parts of the rectangle outside the source get value 0 rather than whatever memory held.
    const CDibState& state = Dib().State();
    std::memset(state.Rows(), 0, static_cast<std::size_t>(state.Stride()) * state.Height());
    if (rect.left == INT32_MIN || rect.top == INT32_MIN)
        return S_FALSE;  // -left does not exist; such a rectangle cannot overlap a source
    // The negated corner shifts the source: with left = 10 and top = 20 it is pasted at (-10,
    // -20), so that source pixel (10, 20) lands on (0, 0).
    return Dib().Mask()->Paste(-rect.left, -rect.top, Image);
}

HRESULT CImageScalePart::Enlarge(IImage* src, int nScale) {
    return Scale(src, nScale, true, false);
}

HRESULT CImageScalePart::Reduce(IImage* src, int nScale) {
    return Scale(src, nScale, false, false);
}

HRESULT CImageScalePart::ReduceBytes(IImage* src, int nScale) {
    return Scale(src, nScale, false, true);
}

HRESULT CImageScalePart::EnlargeBytes(IImage* src, int nScale) {
    return Scale(src, nScale, true, true);
}
