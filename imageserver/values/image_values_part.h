// CImageValuesPart: the IImageValues interface of OrvDib, the pixel access every other operation of
// the server goes through. Rows are picture lines (y = 0 at the top). Requests outside the image
// give IMG_E_RANGE and touch no memory; an empty object gives IMG_E_EMPTY (TraceContour:
// IMG_E_NOIMAGE). A palette index outside the colour table reads as black and gives IMG_E_INDEX.
#pragma once

#include <memory>

#include "imageserver/core/orv_interface.h"
#include "imageserver/interfaces/i_image_values.h"

class CImageValuesPart : public COrvInterface<IImageValues> {
  public:
    HRESULT GetColor(COLORREF* clr, int x, int y) override;
    HRESULT GetColorRow(int y, COLORREF* clrs, int xStart, int xEnd) override;
    HRESULT GetColorRowAll(int y, COLORREF* clrs) override;
    HRESULT GetValueColumn(int x, int* values, int yStart, int yEnd) override;
    HRESULT GetValueColumnAll(int x, int* values) override;
    HRESULT GetValue(int* value, int x, int y) override;
    HRESULT GetValueRow(int y, int* values, int xStart, int xEnd) override;
    HRESULT GetValueRowAll(int y, int* values) override;
    HRESULT ValuesToColors(COLORREF* clrs, const int* values, int count) override;
    HRESULT ColorOnValue(COLORREF* clr, int value) override;
    HRESULT ColorsToValues(int* values, const COLORREF* clrs, int count) override;
    HRESULT ValueOnColor(int* value, COLORREF clr) override;
    HRESULT SetValue(int x, int y, int value) override;
    HRESULT SetValueRow(int y, const int* values, int xStart, int xEnd) override;
    HRESULT SetValueRowAll(int y, const int* values) override;
    HRESULT SetColor(int x, int y, COLORREF clr) override;
    HRESULT SetColorRow(int y, const COLORREF* clrs, int xStart, int xEnd) override;
    HRESULT SetColorRowAll(int y, const COLORREF* clrs) override;
    HRESULT TraceContour(COLORREF clr, int* count, POINT** points) override;

  protected:
    explicit CImageValuesPart(COrvObject& object) : COrvInterface(object) {}
    ~CImageValuesPart() = default;

  private:
    // S_OK when the object holds an image, line y, columns xStart .. xEnd - 1 lie inside it and the
    // caller's buffer is not null (E_INVALIDARG, checked last).
    HRESULT CheckRowSpan(int y, int xStart, int xEnd, const void* buffer) const;
    // The start of a request for a whole line or column of values: E_INVALIDARG for a null buffer,
    // IMG_E_EMPTY for an empty object, else S_OK.
    HRESULT CheckWholeLine(const int* values) const;
    // The start of a colour-row request: its checks, then a buffer for the span's values in values;
    // S_FALSE, and no buffer, for an empty span.
    HRESULT ColourRowValues(int y, const COLORREF* clrs, int xStart, int xEnd,
                            std::unique_ptr<int[]>* values);
};
