// IImageValues: the pixel access layer. Values are stored pixels widened to 32 bits; colours are
// COLORREF. xStart/yStart are inclusive, xEnd/yEnd exclusive; line y = 0 is the top line.
#pragma once

#include "imageserver/ids/orv_ids.h"
#include "imageserver/interfaces/img_results.h"
#include "platform/unknown.h"

struct IImageValues : IUnknown {
    virtual HRESULT GetColor(COLORREF* clr, int x, int y) = 0;                           // slot 3
    virtual HRESULT GetColorRow(int y, COLORREF* clrs, int xStart, int xEnd) = 0;        // slot 4
    virtual HRESULT GetColorRowAll(int y, COLORREF* clrs) = 0;                           // slot 5
    virtual HRESULT GetValueColumn(int x, int* values, int yStart, int yEnd) = 0;        // slot 6
    virtual HRESULT GetValueColumnAll(int x, int* values) = 0;                           // slot 7
    virtual HRESULT GetValue(int* value, int x, int y) = 0;                              // slot 8
    virtual HRESULT GetValueRow(int y, int* values, int xStart, int xEnd) = 0;           // slot 9
    virtual HRESULT GetValueRowAll(int y, int* values) = 0;                              // slot 10
    virtual HRESULT ValuesToColors(COLORREF* clrs, const int* values, int count) = 0;    // slot 11
    virtual HRESULT ColorOnValue(COLORREF* clr, int value) = 0;                          // slot 12
    virtual HRESULT ColorsToValues(int* values, const COLORREF* clrs, int count) = 0;    // slot 13
    virtual HRESULT ValueOnColor(int* value, COLORREF clr) = 0;                          // slot 14
    virtual HRESULT SetValue(int x, int y, int value) = 0;                               // slot 15
    virtual HRESULT SetValueRow(int y, const int* values, int xStart, int xEnd) = 0;     // slot 16
    virtual HRESULT SetValueRowAll(int y, const int* values) = 0;                        // slot 17
    virtual HRESULT SetColor(int x, int y, COLORREF clr) = 0;                            // slot 18
    virtual HRESULT SetColorRow(int y, const COLORREF* clrs, int xStart, int xEnd) = 0;  // slot 19
    virtual HRESULT SetColorRowAll(int y, const COLORREF* clrs) = 0;                     // slot 20
    // Slot 21. Outline of the first region of clr; *points from the task allocator (CoTaskMemFree).
    virtual HRESULT TraceContour(COLORREF clr, int* count, POINT** points) = 0;

  protected:
    ~IImageValues() = default;
};
