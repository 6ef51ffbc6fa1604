// OrvDib, the image object: its eight interface parts on one identity (COrvObject, the non-delegating
// base part with the image state). Only the object's creator and the tests see the whole object;
// the parts see COrvObject.
#pragma once

#include "imageserver/colors/image_colors_part.h"
#include "imageserver/convert/image_convert_part.h"
#include "imageserver/core/orv_object.h"
#include "imageserver/draw/image_draw_part.h"
#include "imageserver/filter/image_filter_part.h"
#include "imageserver/image/image_part.h"
#include "imageserver/mask/image_mask_part.h"
#include "imageserver/scale/image_scale_part.h"
#include "imageserver/values/image_values_part.h"

class OrvDib final : public CImagePart,
                     public CImageDrawPart,
                     public CImageConvertPart,
                     public CImageValuesPart,
                     public CImageColorsPart,
                     public CImageScalePart,
                     public CImageFilterPart,
                     public CImageMaskPart,
                     public COrvObject {
  private:
    friend class COrvObject;

    explicit OrvDib(IUnknown* outer);
    ~OrvDib() override;
};
