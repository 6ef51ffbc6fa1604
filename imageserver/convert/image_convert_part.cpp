/*
 * Changes the colour depth of a picture, or builds a one-bit mask of one colour, by recreating
 * this image and filling it from a source. ConvertDepth empties the target, compares the two
 * depths and then copies, raises or lowers. Raising and masking share CreateFromSource, which
 * takes size and palette from the source, while Lower settles its palette first and calls Create
 * itself. Pixels are written only after Create, because CConvertRows and the mask loop store into
 * the image it made. Both public methods first keep the source apart from the target, since
 * recreating the target would destroy pixels still to be read.
 */
#include "imageserver/convert/image_convert_part.h"

#include <algorithm>
#include <new>
#include <vector>

#include "imageserver/convert/convert_rows.h"
#include "imageserver/convert/error_diffusion.h"
#include "imageserver/convert/histogram_palette.h"
#include "imageserver/convert/standard_palettes.h"
#include "imageserver/core/orv_object.h"
#include "imageserver/shared/colour_lines.h"
#include "imageserver/shared/image_access.h"
#include "support/cant.h"

namespace {

// With any other palette mode Lower passes the caller's own entries on.
constexpr int kPaletteStandard = 0;
constexpr int kPaletteComputed = 1;

bool IsPaletteDepth(int depth) {
    return depth == 1 || depth == 4 || depth == 8;
}

// The entries of the palette computed from the source's colours.
HRESULT ComputedPalette(IImage* image, IImageValues* src, SIZE size, int depth,
                        std::vector<COLORREF>* entries) {
    try {
        orv::HistogramPalette histogram(depth);
        CColourLines lines(image, src, size.cx);
        // The whole picture is counted before any entry is chosen; line order does not matter, as
        // only totals are kept.
        for (int y = 0; y < size.cy; ++y) histogram.Count(lines.Read(y), size.cx);
        *entries = histogram.Entries();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

}  // namespace

HRESULT CImageConvertPart::Create(int clrdepth, SIZE size, UINT cPE, const COLORREF* arrPE) {
    // The cast below keeps only 16 bits: 65537 entries would arrive as 1, so larger counts are
    // refused first.
    if (cPE > 0xFFFF)
        return E_INVALIDARG;
    return Dib().Image()->Create(clrdepth, size, static_cast<WORD>(cPE), arrPE);
}

HRESULT CImageConvertPart::ConvertDepth(IImage* DibSource, int clrdepthTgt, int paletteMode, int ditherMode,
                                        UINT cPaletteEntries, const COLORREF* arrPaletteEntries) {
    CInterfacePtr<IImage> copy;
    const HRESULT copied = SourceApartFromTarget(Dib().Image(), DibSource, &copy);
    RETURN_IF_FAILED(copied);
    // This has to follow the step above, which still needs the pixels when source and target are
    // one object. From here on every failure leaves the target empty, including a source that
    // holds no image.
    Dib().Image()->Destroy();
    if (!HoldsImage(DibSource))
        return IMG_E_NOIMAGE;
    int clrdepth = 0;
    HRESULT hr = CANT_HR(DibSource->GetDepthColor(&clrdepth));
    RETURN_IF_FAILED(hr);
    if (clrdepth == clrdepthTgt) {
        // With equal depths the palette and dither arguments play no part.
        hr = Dib().Image()->CopyFrom(DibSource);
    } else if (clrdepth < clrdepthTgt || clrdepthTgt == 24) {  // a deeper target, or 24 bits from 32
        // The palette and dither arguments are not used here either: 4 to 8 bits keeps the
        // source's palette, and 32 to 24 bits needs none.
        hr = Raise(DibSource, clrdepthTgt);
    } else if (clrdepthTgt == 1 || clrdepthTgt == 4 || clrdepthTgt == 8 || clrdepthTgt == 15 ||
               clrdepthTgt == 16) {
        hr = Lower(DibSource, clrdepthTgt, paletteMode, ditherMode, cPaletteEntries, arrPaletteEntries);
    } else {
        hr = E_INVALIDARG;
    }
    // The failure may have come after Create, so a target with missing or partial rows is removed
    // before the error is returned.
    if (FAILED(hr)) {
        Dib().Image()->Destroy();
        return hr;
    }
    return S_OK;
}

HRESULT CImageConvertPart::CreateFromSource(IImage* src, int clrdepth, bool withPalette,
                                            const SSourceCalls& calls, SIZE* size,
                                            CInterfacePtr<IImageValues>* values) {
    HRESULT hr = CANT_HR_AS(calls.getSize, src->GetSize(size));
    RETURN_IF_FAILED(hr);
    // Without a palette the count stays 0 and Create gets no entries.
    WORD cPE = 0;
    CTaskMemPtr<COLORREF> arrPE;
    if (withPalette) {
        hr = CANT_HR_AS(calls.getPalette, src->GetPalette(&cPE, arrPE.put()));
        RETURN_IF_FAILED(hr);
    }
    hr = CANT_HR_AS(calls.create, Create(clrdepth, *size, cPE, arrPE.get()));
    RETURN_IF_FAILED(hr);
    // Asked last, so a failure here comes when this image already exists; for Raise, ConvertDepth
    // destroys it again.
    return QueryValues(src, values);
}

HRESULT CImageConvertPart::Raise(IImage* DibSource, int clrdepth) {
    SIZE size{};
    CInterfacePtr<IImageValues> src;
    const HRESULT hr = CreateFromSource(DibSource, clrdepth, IsPaletteDepth(clrdepth),
                                        {"DibSource->GetSize(&size)", "DibSource->GetPalette(&cPE, &arrPE)",
                                         "Create(clrdepth, size, cPE, arrPE)"},
                                        &size, &src);
    RETURN_IF_FAILED(hr);
    return CConvertRows{Dib(), DibSource, src.get(), size}.Nearest();
}

HRESULT CImageConvertPart::Lower(IImage* DibSource, int clrdepthTgt, int paletteMode, int ditherMode,
                                 UINT cPaletteEntries, const COLORREF* arrPaletteEntries) {
    SIZE size{};
    HRESULT hr = CANT_HR(DibSource->GetSize(&size));
    RETURN_IF_FAILED(hr);
    CInterfacePtr<IImageValues> src;
    hr = QueryValues(DibSource, &src);
    RETURN_IF_FAILED(hr);
    std::vector<COLORREF> palette;
    // For 15 and 16 bits this is skipped whatever the mode, and the caller's entries go to Create
    // unchanged.
    if (IsPaletteDepth(clrdepthTgt) && (paletteMode == kPaletteStandard || paletteMode == kPaletteComputed)) {
        if (paletteMode == kPaletteStandard) {
            palette = orv::StandardPalette(clrdepthTgt);
        } else {
            hr = ComputedPalette(DibSource, src.get(), size, clrdepthTgt, &palette);
            RETURN_IF_FAILED(hr);
        }
        cPaletteEntries = static_cast<UINT>(palette.size());
        // The pointer refers to the local vector, which must therefore stay unchanged until Create
        // has returned.
        arrPaletteEntries = palette.data();
    }
    if (cPaletteEntries > 0 && arrPaletteEntries == nullptr)
        return E_INVALIDARG;  // entries counted but not given
    hr = CANT_HR(Create(clrdepthTgt, size, cPaletteEntries, arrPaletteEntries));
    RETURN_IF_FAILED(hr);
    switch (ditherMode) {
        case 0:
            return CConvertRows{Dib(), DibSource, src.get(), size}.Nearest();
        case 1:
        case 2:
            // Mode 1 uses the 4 x 4 matrix and mode 2 the 8 x 8 one.
            return CConvertRows{Dib(), DibSource, src.get(), size}.Ordered(ditherMode == 1 ? 4 : 8);
        case orv::kDiffuseFloydSteinberg:
        case orv::kDiffuseBurkes:
            // Modes 3 and 4 are themselves the kernel numbers, so the mode is handed on without
            // translation.
            return CConvertRows{Dib(), DibSource, src.get(), size}.Diffused(ditherMode);
        default:
            return S_OK;  // the rows stay as created
    }
}

HRESULT CImageConvertPart::CreateColorMask(IImage* src, COLORREF clr, RECT* bounds) {
    // A mask of this object itself would be made over the pixels it is read from: read a copy.
    CInterfacePtr<IImage> copy;
    const HRESULT hr = SourceApartFromTarget(Dib().Image(), src, &copy);
    RETURN_IF_FAILED(hr);
    return MaskOf(src, clr, bounds);
}

HRESULT CImageConvertPart::MaskOf(IImage* pImage, COLORREF clr, RECT* bounds) {
    // Refused before CreateFromSource, which calls through the pointer unchecked.
    if (pImage == nullptr)
        return E_INVALIDARG;
    SIZE size{};
    CInterfacePtr<IImageValues> values;
    const int clrdepthBW = 1;
    HRESULT hr =
        CreateFromSource(pImage, clrdepthBW, true,
                         {"pImage->GetSize(&size)", "pImage->GetPalette(&nEntriesPalette, &arrPalette)",
                          "Create(clrdepthBW, size, nEntriesPalette, arrPalette)"},
                         &size, &values);
    RETURN_IF_FAILED(hr);
    CLookupScope lookup(Dib().State());
    // The smallest rectangle holding every pixel of the colour; empty (all 0) when there is none.
    RECT found{size.cx, size.cy, 0, 0};
    try {
        CColourLines in(pImage, values.get(), size.cx);
        std::vector<int> mask(static_cast<std::size_t>(size.cx));
        for (int y = size.cy - 1; y >= 0; --y) {
            const COLORREF* colours = in.Read(y);
            for (int x = 0; x < size.cx; ++x) {
                // The whole COLORREF is compared, so only exact matches are marked, never near
                // colours.
                mask[static_cast<std::size_t>(x)] = colours[x] == clr ? 1 : 0;
                if (colours[x] == clr) {
                    // The rectangle starts inside out, so the first match sets all four sides.
                    // Right and bottom lie one past the last match: in a 10-pixel-wide picture,
                    // matches at x = 3 and x = 5 take left from 10 to 3 and right from 0 to 6, a
                    // width of 3.
                    found.left = std::min<LONG>(found.left, x);
                    found.right = std::max<LONG>(found.right, x + 1);
                    found.top = std::min<LONG>(found.top, y);
                    found.bottom = std::max<LONG>(found.bottom, y + 1);
                }
            }
            Dib().Values()->SetValueRowAll(y, mask.data());
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // A match makes right at least 1, so 0 can only mean that none was found. The caller may pass
    // null when only the mask is wanted, and after a failure the rectangle is left untouched.
    if (bounds != nullptr)
        *bounds = found.right == 0 ? RECT{0, 0, 0, 0} : found;
    return S_OK;
}
