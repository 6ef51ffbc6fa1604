// CImageFilterPart: the IImageFilter interface of OrvDib, the ten neighbourhood filters.
// The object, its image state and its other interfaces are reached through Dib()
// (COrvObject).
#pragma once

#include "imageserver/core/orv_interface.h"
#include "imageserver/filter/neighbourhood_filter.h"
#include "imageserver/interfaces/i_image_filter.h"

class CImageFilterPart : public COrvInterface<IImageFilter> {
  public:
    HRESULT BlurGauss3() override;
    HRESULT BlurMean3() override;
    HRESULT BlurGauss5() override;
    HRESULT BlurMean5() override;
    HRESULT Median3() override;
    HRESULT Median5() override;
    HRESULT SharpenSoft4() override;
    HRESULT SharpenSoft8() override;
    HRESULT Sharpen4() override;
    HRESULT Sharpen8() override;

  protected:
    explicit CImageFilterPart(COrvObject& object) : COrvInterface(object) {}
    ~CImageFilterPart() = default;

  private:
    // Filters the whole image in place through its own colour rows.
    HRESULT Run(orv::FilterKind kind);
};
