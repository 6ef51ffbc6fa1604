// IImageDraw: filling, mirroring and straight lines (square pen or antialiased).
#pragma once

#include "imageserver/ids/orv_ids.h"
#include "imageserver/interfaces/img_results.h"
#include "platform/unknown.h"

// The declaration order fixes the vtable slots, which start at 3 after the IUnknown methods, so a
// new method can only go at the end.
struct IImageDraw : IUnknown {
    virtual HRESULT Fill(COLORREF clr) = 0;                                                   // slot 3
    virtual HRESULT FillValue(int value) = 0;                                                 // slot 4
    virtual HRESULT FlipHorizontal() = 0;                                                     // slot 5
    virtual HRESULT FlipVertical() = 0;                                                       // slot 6
    // The three reserved methods hold slots 7 to 9. Dropping them would move DrawLine and all that
    // follows three places down.
    virtual HRESULT Reserved1(int a, int b) = 0;                                              // slot 7
    virtual HRESULT Reserved2(int a) = 0;                                                     // slot 8
    virtual HRESULT Reserved3(int a) = 0;                                                     // slot 9
    virtual HRESULT DrawLine(int x1, int y1, int x2, int y2, int width, COLORREF clr) = 0;    // slot 10
    virtual HRESULT DrawLineValue(int x1, int y1, int x2, int y2, int width, int value) = 0;  // slot 11
    virtual HRESULT DrawLineAA(double x1, double y1, double x2, double y2, double width,
                               COLORREF clr) = 0;  // slot 12
    // Integer end points get a method name of their own, so a call with int coordinates cannot
    // silently choose between two overloads.
    virtual HRESULT DrawLineAAInt(int x1, int y1, int x2, int y2, double width,
                                  COLORREF clr) = 0;  // slot 13

  protected:
    ~IImageDraw() = default;
};
