// IImageFilter: ten in-place 3 x 3 and 5 x 5 neighbourhood filters.
#pragma once

#include "imageserver/ids/orv_ids.h"
#include "imageserver/interfaces/img_results.h"
#include "platform/unknown.h"

struct IImageFilter : IUnknown {
    virtual HRESULT BlurGauss3() = 0;    // slot 3
    virtual HRESULT BlurMean3() = 0;     // slot 4
    virtual HRESULT BlurGauss5() = 0;    // slot 5
    virtual HRESULT BlurMean5() = 0;     // slot 6
    virtual HRESULT Median3() = 0;       // slot 7
    virtual HRESULT Median5() = 0;       // slot 8
    virtual HRESULT SharpenSoft4() = 0;  // slot 9
    virtual HRESULT SharpenSoft8() = 0;  // slot 10
    virtual HRESULT Sharpen4() = 0;      // slot 11
    virtual HRESULT Sharpen8() = 0;      // slot 12

  protected:
    ~IImageFilter() = default;
};
