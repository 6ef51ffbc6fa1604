// CImageMaskPart: the IImageMask interface of OrvDib, pasting and blending.
// The object, its image state and its other interfaces are reached through Dib()
// (COrvObject).
#pragma once

#include "imageserver/core/orv_interface.h"
#include "imageserver/interfaces/i_image_mask.h"
#include "imageserver/mask/paste_transfer.h"

class CImageMaskPart : public COrvInterface<IImageMask> {
  public:
    HRESULT CopyContents(IImage* src) override;
    HRESULT CopyRect(IImage* src, int left, int top, int right, int bottom) override;
    HRESULT Paste(int x, int y, IImage* src) override;
    HRESULT PasteMasked(int x, int y, IImage* src, IImage* mask) override;
    HRESULT PasteTransparent(int x, int y, IImage* src, COLORREF clrKey) override;
    HRESULT PasteBlend(int x, int y, IImage* src, double alpha) override;
    HRESULT PasteBlendMasked(int x, int y, IImage* src, double alpha, IImage* mask) override;
    HRESULT PasteBlendTransparent(int x, int y, IImage* src, double alpha, COLORREF clrKey) override;
    HRESULT Tile(int x, int y, IImage* src) override;

  protected:
    explicit CImageMaskPart(COrvObject& object) : COrvInterface(object) {}
    ~CImageMaskPart() = default;

  private:
    // The three blends: their refusals, the size reports, the mask at the source's size, the paste.
    HRESULT Blend(PasteRequest request);
};
