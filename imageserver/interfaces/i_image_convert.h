// IImageConvert: another image at a different colour depth, and one-bit colour masks.
#pragma once

#include "imageserver/interfaces/i_image.h"

struct IImageConvert : IUnknown {
    // Slot 3.
    virtual HRESULT ConvertDepth(IImage* src, int clrdepthTgt, int paletteMode, int ditherMode,
                                 UINT cPaletteEntries, const COLORREF* arrPaletteEntries) = 0;
    // Slot 4. bounds may be null; when given it receives the mask's rectangle.
    virtual HRESULT CreateColorMask(IImage* src, COLORREF clr, RECT* bounds) = 0;

  protected:
    ~IImageConvert() = default;
};
