// CImageScalePart: the IImageScale interface of OrvDib, quarter turns, resizing, borders, cropping,
// enlarging and reducing.
// The object, its image state and its other interfaces are reached through Dib()
// (COrvObject).
#pragma once

#include "imageserver/core/orv_interface.h"
#include "imageserver/interfaces/i_image_scale.h"

class CImageScalePart : public COrvInterface<IImageScale> {
  public:
    HRESULT RotateClockwise(IImage* src) override;
    HRESULT RotateCounterClockwise(IImage* src) override;
    HRESULT CreateResizedSmooth(IImage* src, int cx, int cy) override;
    HRESULT CreateResized(IImage* src, int cx, int cy) override;
    HRESULT AddBorder(IImage* src, COLORREF clr, int left, int top, int right, int bottom) override;
    HRESULT Crop(IImage* src, RECT rect) override;
    HRESULT Enlarge(IImage* src, int nScale) override;
    HRESULT Reduce(IImage* src, int nScale) override;
    HRESULT ReduceBytes(IImage* src, int nScale) override;
    HRESULT EnlargeBytes(IImage* src, int nScale) override;

  protected:
    explicit CImageScalePart(COrvObject& object) : COrvInterface(object) {}
    ~CImageScalePart() = default;

  private:
    // This object's Create, under the name the failure reports use.
    HRESULT Create(int clrdepth, SIZE size, WORD cPE, const COLORREF* arrPE);
    HRESULT Rotate(IImage* src, bool clockwise);
    HRESULT Resize(IImage* src, int cx, int cy, bool smooth);
    HRESULT Scale(IImage* src, int nScale, bool enlarge, bool bytes);
};
