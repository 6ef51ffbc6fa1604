// IImageMask: copying, pasting with clipping, masks, key colours, alpha blending and tiling.
#pragma once

#include "imageserver/interfaces/i_image.h"

// Implementers and clients must agree on this exact order, since each call goes through a slot
// number counted on from the three IUnknown methods.
struct IImageMask : IUnknown {
    virtual HRESULT CopyContents(IImage* src) = 0;                                        // slot 3
    virtual HRESULT CopyRect(IImage* src, int left, int top, int right, int bottom) = 0;  // slot 4
    virtual HRESULT Paste(int x, int y, IImage* src) = 0;                                 // slot 5
    // Source and mask are both IImage pointers, so the compiler does not notice when they are
    // swapped.
    virtual HRESULT PasteMasked(int x, int y, IImage* src, IImage* mask) = 0;             // slot 6
    virtual HRESULT PasteTransparent(int x, int y, IImage* src, COLORREF clrKey) = 0;     // slot 7
    virtual HRESULT PasteBlend(int x, int y, IImage* src, double alpha) = 0;              // slot 8
    virtual HRESULT PasteBlendMasked(int x, int y, IImage* src, double alpha,
                                     IImage* mask) = 0;  // slot 9
    virtual HRESULT PasteBlendTransparent(int x, int y, IImage* src, double alpha,
                                          COLORREF clrKey) = 0;  // slot 10
    virtual HRESULT Tile(int x, int y, IImage* src) = 0;         // slot 11

  protected:
    // Being protected, it leaves Release as the way for clients to give an object up.
    ~IImageMask() = default;
};
