// IImageColors: colour adjustments in place, histograms, colour replacement and palette changes.
#pragma once

#include "imageserver/ids/orv_ids.h"
#include "imageserver/interfaces/img_results.h"
#include "platform/unknown.h"

// Callers reach these methods by their place in the vtable. IUnknown takes slots 0 to 2, so the
// order here is part of the binary contract: inserting, removing or moving a method would send
// existing clients to the wrong one.
struct IImageColors : IUnknown {
    virtual HRESULT Brightness(int dR, int dG, int dB) = 0;               // slot 3
    virtual HRESULT Contrast(int pR, int pG, int pB) = 0;                 // slot 4
    virtual HRESULT Gamma(double gR, double gG, double gB) = 0;           // slot 5
    virtual HRESULT ShiftHue(double shift) = 0;                           // slot 6
    virtual HRESULT Saturation(double s) = 0;                             // slot 7
    virtual HRESULT Difference(COLORREF clr) = 0;                         // slot 8
    virtual HRESULT GetHistogram(UINT* r, UINT* g, UINT* b) = 0;          // slot 9, 256 each
    virtual HRESULT Equalize() = 0;                                       // slot 10
    virtual HRESULT AutoLevels() = 0;                                     // slot 11
    // The new colour comes first; both parameters have the same type, so swapped arguments still
    // compile.
    virtual HRESULT ReplaceColor(COLORREF clrNew, COLORREF clrOld) = 0;   // slot 12
    virtual HRESULT SetPaletteEntry(UINT index, COLORREF clr) = 0;        // slot 13
    virtual HRESULT SetPalette(UINT count, const COLORREF* entries) = 0;  // slot 14
    virtual HRESULT GetBoundsValue(RECT* rect, int value) = 0;            // slot 15
    virtual HRESULT GetBoundsColor(RECT* rect, COLORREF clr) = 0;         // slot 16

  protected:
    // Protected and non-virtual: clients cannot delete through the interface, and no slot is
    // added.
    ~IImageColors() = default;
};
