// CImageColorsPart: the IImageColors interface of OrvDib, colour adjustments, histograms and palette changes.
// The object, its image state and its other interfaces are reached through Dib()
// (imageserver/core/orv_dib.h).
#pragma once

#include "imageserver/core/orv_interface.h"
#include "imageserver/interfaces/i_image_colors.h"

class CImageColorsPart : public COrvInterface<IImageColors> {
  public:
    HRESULT Brightness(int dR, int dG, int dB) override;
    HRESULT Contrast(int pR, int pG, int pB) override;
    HRESULT Gamma(double gR, double gG, double gB) override;
    HRESULT ShiftHue(double shift) override;
    HRESULT Saturation(double s) override;
    HRESULT Difference(COLORREF clr) override;
    HRESULT GetHistogram(UINT* r, UINT* g, UINT* b) override;
    HRESULT Equalize() override;
    HRESULT AutoLevels() override;
    HRESULT ReplaceColor(COLORREF clrNew, COLORREF clrOld) override;
    HRESULT SetPaletteEntry(UINT index, COLORREF clr) override;
    HRESULT SetPalette(UINT count, const COLORREF* entries) override;
    HRESULT GetBoundsValue(RECT* rect, int value) override;
    HRESULT GetBoundsColor(RECT* rect, COLORREF clr) override;

  protected:
    CImageColorsPart() = default;
    ~CImageColorsPart() = default;
};
