// CImageDrawPart: the IImageDraw interface of OrvDib, line drawing: filling, mirroring, square-pen and
// antialiased lines. The object, its image state and its other interfaces are reached through Dib()
// (COrvObject).
#pragma once

#include "imageserver/core/orv_interface.h"
#include "imageserver/interfaces/i_image_draw.h"

class CImageDrawPart : public COrvInterface<IImageDraw> {
  public:
    HRESULT Fill(COLORREF clr) override;
    HRESULT FillValue(int value) override;
    HRESULT FlipHorizontal() override;
    HRESULT FlipVertical() override;
    HRESULT Reserved1(int a, int b) override;
    HRESULT Reserved2(int a) override;
    HRESULT Reserved3(int a) override;
    HRESULT DrawLine(int x1, int y1, int x2, int y2, int width, COLORREF clr) override;
    HRESULT DrawLineValue(int x1, int y1, int x2, int y2, int width, int value) override;
    HRESULT DrawLineAA(double x1, double y1, double x2, double y2, double width, COLORREF clr) override;
    HRESULT DrawLineAAInt(int x1, int y1, int x2, int y2, double width, COLORREF clr) override;

  protected:
    explicit CImageDrawPart(COrvObject& object) : COrvInterface(object) {}
    ~CImageDrawPart() = default;
};
