// CImageConvertPart: the IImageConvert interface of OrvDib, depth conversion with dithering, and
// colour masks.
// The object, its image state and its other interfaces are reached through Dib()
// (COrvObject).
#pragma once

#include "imageserver/core/orv_interface.h"
#include "imageserver/interfaces/i_image_convert.h"
#include "imageserver/interfaces/i_image_values.h"

class CImageConvertPart : public COrvInterface<IImageConvert> {
  public:
    HRESULT ConvertDepth(IImage* src, int clrdepthTgt, int paletteMode, int ditherMode, UINT cPaletteEntries,
                         const COLORREF* arrPaletteEntries) override;
    HRESULT CreateColorMask(IImage* src, COLORREF clr, RECT* bounds) override;

  protected:
    explicit CImageConvertPart(COrvObject& object) : COrvInterface(object) {}
    ~CImageConvertPart() = default;

  private:
    // This object's Create, for any count of entries (more than a WORD holds is refused).
    HRESULT Create(int clrdepth, SIZE size, UINT cPE, const COLORREF* arrPE);
    HRESULT Raise(IImage* DibSource, int clrdepth);
    HRESULT Lower(IImage* DibSource, int clrdepthTgt, int paletteMode, int ditherMode, UINT cPaletteEntries,
                  const COLORREF* arrPaletteEntries);
    HRESULT MaskOf(IImage* pImage, COLORREF clr, RECT* bounds);
};
