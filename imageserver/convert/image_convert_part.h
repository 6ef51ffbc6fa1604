// CImageConvertPart: the IImageConvert interface of OrvDib, depth conversion with dithering, and
// colour masks.
// The object, its image state and its other interfaces are reached through Dib()
// (COrvObject).
#pragma once

#include "imageserver/core/orv_interface.h"
#include "imageserver/interfaces/i_image_convert.h"
#include "imageserver/interfaces/i_image_values.h"
#include "imageserver/shared/image_access.h"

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
    // The texts under which a conversion reports its calls on the source and its Create.
    struct SSourceCalls {
        const char* getSize;
        const char* getPalette;
        const char* create;
    };
    // Reads the source's size (and, withPalette, its palette), creates this image at clrdepth with
    // those entries and asks the source for its pixel access; each failure is returned, the reported
    // ones under the caller's texts.
    HRESULT CreateFromSource(IImage* src, int clrdepth, bool withPalette, const SSourceCalls& calls,
                             SIZE* size, CInterfacePtr<IImageValues>* values);
    HRESULT Raise(IImage* DibSource, int clrdepth);
    HRESULT Lower(IImage* DibSource, int clrdepthTgt, int paletteMode, int ditherMode, UINT cPaletteEntries,
                  const COLORREF* arrPaletteEntries);
    HRESULT MaskOf(IImage* pImage, COLORREF clr, RECT* bounds);
};
