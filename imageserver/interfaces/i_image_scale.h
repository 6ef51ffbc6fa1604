// IImageScale: quarter turns, resizing, borders, cropping, enlarging and reducing into this object.
#pragma once

#include "imageserver/interfaces/i_image.h"

struct IImageScale : IUnknown {
    virtual HRESULT RotateClockwise(IImage* src) = 0;                      // slot 3
    virtual HRESULT RotateCounterClockwise(IImage* src) = 0;               // slot 4
    virtual HRESULT CreateResizedSmooth(IImage* src, int cx, int cy) = 0;  // slot 5
    virtual HRESULT CreateResized(IImage* src, int cx, int cy) = 0;        // slot 6
    virtual HRESULT AddBorder(IImage* src, COLORREF clr, int left, int top, int right,
                              int bottom) = 0;                  // slot 7
    virtual HRESULT Crop(IImage* src, RECT rect) = 0;           // slot 8
    virtual HRESULT Enlarge(IImage* src, int nScale) = 0;       // slot 9
    virtual HRESULT Reduce(IImage* src, int nScale) = 0;        // slot 10
    virtual HRESULT ReduceBytes(IImage* src, int nScale) = 0;   // slot 11
    virtual HRESULT EnlargeBytes(IImage* src, int nScale) = 0;  // slot 12

  protected:
    ~IImageScale() = default;
};
