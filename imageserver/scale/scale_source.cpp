/*
 * Readies source and target for a scaling, stopping at the first failure, and folds sizes beyond
 * 32 bits into one refused value.
 */
#include "imageserver/scale/scale_source.h"

#include <cstdint>

#include "support/cant.h"

HRESULT CScaleSource::Read(IImage* target, IImage*& DibSrc) {
    // Has to come before Destroy, which would otherwise wipe the source when both are one object.
    const HRESULT copied = SourceApartFromTarget(target, DibSrc, &m_copy);
    RETURN_IF_FAILED(copied);
    target->Destroy();
    if (!HoldsImage(DibSrc))
        return IMG_E_NOIMAGE;
    HRESULT hr = CANT_HR(DibSrc->GetDepthColor(&clrtype));
    RETURN_IF_FAILED(hr);
    hr = CANT_HR_AS("DibSrc->GetPalette(&cPE, &arrPE)", DibSrc->GetPalette(&cPE, arrPE.put()));
    RETURN_IF_FAILED(hr);
    return CANT_HR(DibSrc->GetSize(&sizeSrc));
}

CSize::CSize(long long cx, long long cy) : SIZE{-1, -1} {
    if (cx >= 0 && cy >= 0 && cx <= INT32_MAX && cy <= INT32_MAX) {
        this->cx = static_cast<LONG>(cx);
        this->cy = static_cast<LONG>(cy);
    }
}
