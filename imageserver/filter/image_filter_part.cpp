#include "imageserver/filter/image_filter_part.h"

#include <algorithm>
#include <new>

#include "imageserver/core/orv_dib.h"
#include "imageserver/mask/colour_lines.h"
#include "imageserver/mask/image_access.h"

HRESULT CImageFilterPart::Run(orv::FilterKind kind) {
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    const int width = state.Width();
    try {
        CColourLines lines(Dib().Image(), Dib().Values(), width);
        orv::FilterPicture(
            kind, width, state.Height(),
            [&](int y, COLORREF* colours) { std::copy_n(lines.Read(y), width, colours); },
            [&](int y, const COLORREF* colours) { lines.Write(y, colours); });
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CImageFilterPart::BlurGauss3() {
    return Run(orv::FilterKind::BlurGauss3);
}

HRESULT CImageFilterPart::BlurMean3() {
    return Run(orv::FilterKind::BlurMean3);
}

HRESULT CImageFilterPart::BlurGauss5() {
    return Run(orv::FilterKind::BlurGauss5);
}

HRESULT CImageFilterPart::BlurMean5() {
    return Run(orv::FilterKind::BlurMean5);
}

HRESULT CImageFilterPart::Median3() {
    return Run(orv::FilterKind::Median3);
}

HRESULT CImageFilterPart::Median5() {
    return Run(orv::FilterKind::Median5);
}

HRESULT CImageFilterPart::SharpenSoft4() {
    return Run(orv::FilterKind::SharpenSoft4);
}

HRESULT CImageFilterPart::SharpenSoft8() {
    return Run(orv::FilterKind::SharpenSoft8);
}

HRESULT CImageFilterPart::Sharpen4() {
    return Run(orv::FilterKind::Sharpen4);
}

HRESULT CImageFilterPart::Sharpen8() {
    return Run(orv::FilterKind::Sharpen8);
}
