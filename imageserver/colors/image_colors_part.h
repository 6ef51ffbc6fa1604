// CImageColorsPart: the IImageColors interface of OrvDib, colour adjustments, histograms and palette changes.
// The object, its image state and its other interfaces are reached through Dib()
// (COrvObject).
#pragma once

#include <functional>

#include "imageserver/colors/channel_tables.h"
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
    HRESULT GetBoundsColor(RECT* rect, COLORREF clrBack) override;

  protected:
    explicit CImageColorsPart(COrvObject& object) : COrvInterface(object) {}
    ~CImageColorsPart() = default;

  private:
    // Applies one table per channel: to the colour table on palette depths, else to every pixel.
    HRESULT ApplyChannels(const orv::ChannelTable& r, const orv::ChannelTable& g, const orv::ChannelTable& b);
    // Applies a function of the whole colour in the same way.
    HRESULT ApplyColours(const std::function<COLORREF(COLORREF)>& f);
    // The pixel colour at (x, y), under the name the failure reports use.
    HRESULT GetColor(COLORREF* clr, int x, int y);
};
