// CImageConvertPart: the IImageConvert interface of OrvDib, depth conversion with dithering, and colour
// masks. The object, its image state and its other interfaces are reached through Dib()
// (imageserver/core/orv_dib.h).
#pragma once

#include "imageserver/core/orv_interface.h"
#include "imageserver/interfaces/i_image_convert.h"

class CImageConvertPart : public COrvInterface<IImageConvert> {
  public:
    HRESULT ConvertDepth(IImage* src, int clrdepthTgt, int paletteMode, int ditherMode, UINT cPaletteEntries,
                         const COLORREF* arrPaletteEntries) override;
    HRESULT CreateColorMask(IImage* src, COLORREF clr, RECT* bounds) override;

  protected:
    CImageConvertPart() = default;
    ~CImageConvertPart() = default;
};
