// OrvDib, the image object: eight interfaces on one identity, the non-delegating base part and the
// image state. Interface parts reach the object with Dib() and use:
//   State()     the stored bitmap: header, colour table, rows, palette object and geometry
//   Image() ... Mask()   the object's own interface pointers (no reference is taken)
// Every part's pixel work goes through Values(), the object's own IImageValues.
#pragma once

#include "imageserver/colors/image_colors_part.h"
#include "imageserver/convert/image_convert_part.h"
#include "imageserver/core/dib_state.h"
#include "imageserver/core/orv_unknown.h"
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
                     public COrvUnknown {
  public:
    // The class table's creator: a new object (count 1) aggregated into outer when outer is not
    // null, handed out as its non-delegating unknown. E_FAIL when it cannot be made.
    static HRESULT CreateObject(IUnknown* outer, IUnknown** object);

    CDibState& State() { return m_state; }
    const CDibState& State() const { return m_state; }

    IImage* Image() { return static_cast<CImagePart*>(this); }
    IImageDraw* Draw() { return static_cast<CImageDrawPart*>(this); }
    IImageConvert* Convert() { return static_cast<CImageConvertPart*>(this); }
    IImageValues* Values() { return static_cast<CImageValuesPart*>(this); }
    IImageColors* Colors() { return static_cast<CImageColorsPart*>(this); }
    IImageScale* Scale() { return static_cast<CImageScalePart*>(this); }
    IImageFilter* Filter() { return static_cast<CImageFilterPart*>(this); }
    IImageMask* Mask() { return static_cast<CImageMaskPart*>(this); }

    // The OrvDib behind an IImage of this server, or null for any other implementation. The server
    // reads a source's stored bitmap directly only through this.
    static OrvDib* FromImage(IImage* image);

  private:
    explicit OrvDib(IUnknown* outer);
    ~OrvDib() override;

    IUnknown* FindInterface(REFIID riid) override;

    CDibState m_state;
};

template <class Interface>
inline OrvDib& COrvInterface<Interface>::Dib() {
    return static_cast<OrvDib&>(*this);
}

template <class Interface>
inline const OrvDib& COrvInterface<Interface>::Dib() const {
    return static_cast<const OrvDib&>(*this);
}
