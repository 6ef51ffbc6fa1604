/*
 * Changes the colour table of a palette image, and finds the smallest rectangle that holds the
 * pixels differing from a background. A single entry is overwritten in place, so pixels keep their
 * indices and take on the new colour; a whole new palette instead remaps each pixel to its nearest
 * new entry in a scratch image, which then replaces the current one. The bounds searches scan
 * inwards from the four sides. On palette depths a background colour is first turned into an index
 * and the search by value does the work; other depths compare colours pixel by pixel.
 */
#include <new>
#include <vector>

#include "imageserver/colors/image_colors_part.h"
#include "imageserver/core/orv_object.h"
#include "imageserver/shared/colour_lines.h"
#include "imageserver/shared/image_access.h"
#include "support/cant.h"

HRESULT CImageColorsPart::SetPaletteEntry(UINT index, COLORREF clr) {
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (!state.IsPaletteDepth())
        return IMG_E_DEPTH;
    if (index >= state.TableEntries())
        return IMG_E_INDEX;
    // The table stores blue first while a COLORREF keeps red in its low byte: 0x0000FF becomes {0,
    // 0, 255, 0}. The palette object is made from this table, so it must be rebuilt after the
    // write or its colours would lag behind.
    state.ColorTable()[index] = {GetBValue(clr), GetGValue(clr), GetRValue(clr), 0};
    state.SetPalette(CImagePalette::FromColorTable(state.Header(), state.ColorTable()));
    return S_OK;
}

HRESULT CImageColorsPart::SetPalette(UINT count, const COLORREF* entries) {
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (!state.IsPaletteDepth())
        return IMG_E_DEPTH;
    // Null entries are accepted with a count of 0. The upper limit protects the cast to WORD
    // below, where 65536 would turn into 0.
    if ((count > 0 && entries == nullptr) || count > 0xFFFF)
        return E_INVALIDARG;
    const int width = state.Width(), height = state.Height();
    CInterfacePtr<IImage> remapped;
    HRESULT hr = CreateScratchImage(&remapped);
    RETURN_IF_FAILED(hr);
    hr = remapped->Create(state.Depth(), SIZE{width, height}, static_cast<WORD>(count), entries);
    RETURN_IF_FAILED(hr);
    std::unique_ptr<CImagePalette> palette = CImagePalette::FromColors(entries, count);
    // The lookup is built before the pixel loop calls NearestIndex; a missing palette is reported
    // as lack of memory too.
    if (!palette || !palette->BuildLookup())
        return E_OUTOFMEMORY;
    CInterfacePtr<IImageValues> target;
    hr = QueryValues(remapped.get(), &target);
    RETURN_IF_FAILED(hr);
    try {
        CColourLines lines(Dib().Image(), Dib().Values(), width);
        std::vector<int> indices(static_cast<std::size_t>(width));
        for (int y = height - 1; y >= 0; --y) {
            const COLORREF* colours = lines.Read(y);
            for (int x = 0; x < width; ++x)
                indices[static_cast<std::size_t>(x)] = static_cast<int>(palette->NearestIndex(colours[x]));
            target->SetValueRowAll(y, indices.data());
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    // Up to here the remapped pixels went to the scratch image, so an earlier failure leaves the
    // object's own pixels and palette as they were.
    PIMGINFO packed = nullptr;
    hr = remapped->DetachDib(&packed);
    RETURN_IF_FAILED(hr);
    return Dib().Image()->AttachDib(packed);
}

HRESULT CImageColorsPart::GetBoundsValue(RECT* rect, int value) {
    if (rect == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (!state.IsPaletteDepth())
        return IMG_E_DEPTH;
    const int width = state.Width(), height = state.Height();
    IImageValues* values = Dib().Values();
    try {
        std::vector<int> row(static_cast<std::size_t>(width)), column(static_cast<std::size_t>(height));
        auto rowDiffers = [&](int y) {
            values->GetValueRowAll(y, row.data());
            return std::any_of(row.begin(), row.end(), [&](int v) { return v != value; });
        };
        auto columnDiffers = [&](int x) {
            values->GetValueColumnAll(x, column.data());
            return std::any_of(column.begin(), column.end(), [&](int v) { return v != value; });
        };
        // Right and bottom are exclusive. In a 10 x 8 image whose one differing pixel is at (3, 2)
        // the result is left 3, top 2, right 4, bottom 3. If no pixel differs, these starting
        // values stay: left 10, top 8, right 0, bottom 0.
        RECT found{width, height, 0, 0};
        for (int y = 0; y < height; ++y) {
            if (rowDiffers(y)) {
                found.top = y;
                break;
            }
        }
        for (int y = height - 1; y >= 0; --y) {
            if (rowDiffers(y)) {
                found.bottom = y + 1;
                break;
            }
        }
        for (int x = 0; x < width; ++x) {
            if (columnDiffers(x)) {
                found.left = x;
                break;
            }
        }
        for (int x = width - 1; x >= 0; --x) {
            if (columnDiffers(x)) {
                found.right = x + 1;
                break;
            }
        }
        *rect = found;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

namespace {

// The first line (a row when byRows, else a column), counted from the start or from the end, that
// holds a pixel for which differs(x, y, &result) gives true; lines when searching from the start
// finds none, -1 from the end. A failure of differs is returned at once.
template <class Differs>
HRESULT FirstDifferingLine(int lines, int length, bool byRows, bool fromEnd, Differs differs, int* found) {
    *found = fromEnd ? -1 : lines;
    for (int n = 0; n < lines; ++n) {
        const int line = fromEnd ? lines - 1 - n : n;
        for (int k = 0; k < length; ++k) {
            bool result = false;
            const HRESULT hr = byRows ? differs(k, line, &result) : differs(line, k, &result);
            RETURN_IF_FAILED(hr);
            if (result) {
                *found = line;
                return S_OK;
            }
        }
    }
    return S_OK;
}

}  // namespace

HRESULT CImageColorsPart::GetColor(COLORREF* clr, int x, int y) {
    return Dib().Values()->GetColor(clr, x, y);
}

HRESULT CImageColorsPart::GetBoundsColor(RECT* rect, COLORREF clrBack) {
    if (rect == nullptr)
        return E_INVALIDARG;
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (state.IsPaletteDepth()) {
        int value = 0;
        if (state.Palette() != nullptr) {
            // A background missing from the palette stands for its nearest entry. The comparison
            // is then by index, so a pixel using another entry of the same colour counts as
            // differing.
            value = static_cast<int>(state.Palette()->NearestIndex(clrBack));
        } else {
            const HRESULT hr = Dib().Values()->ValueOnColor(&value, clrBack);
            RETURN_IF_FAILED(hr);
        }
        return GetBoundsValue(rect, value);
    }
    const int width = state.Width(), height = state.Height();
    COLORREF clr = 0;
    auto differsFirst = [&](int j, int i, bool* differs) {
        const HRESULT hr = CANT_HR(GetColor(&clr, j, i));
        *differs = clr != clrBack;
        return hr;
    };
    // The same test as differsFirst, with the call's text given to the macro explicitly. On
    // failure the result may be stale, but FirstDifferingLine checks the HRESULT before using it.
    auto differs = [&](int j, int i, bool* result) {
        const HRESULT hr = CANT_HR_AS("GetColor( &clr, j, i )", GetColor(&clr, j, i));
        *result = clr != clrBack;
        return hr;
    };
    RECT found{width, height, 0, 0};
    int line = 0;
    HRESULT hr = FirstDifferingLine(height, width, true, false, differsFirst, &line);
    RETURN_IF_FAILED(hr);
    found.top = line;
    hr = FirstDifferingLine(height, width, true, true, differs, &line);
    RETURN_IF_FAILED(hr);
    // A search from the end that finds nothing gives -1, which becomes 0 and so matches the empty
    // result of GetBoundsValue.
    found.bottom = line < 0 ? 0 : line + 1;
    hr = FirstDifferingLine(width, height, false, false, differs, &line);
    RETURN_IF_FAILED(hr);
    found.left = line;
    hr = FirstDifferingLine(width, height, false, true, differs, &line);
    RETURN_IF_FAILED(hr);
    found.right = line < 0 ? 0 : line + 1;
    *rect = found;
    return S_OK;
}
