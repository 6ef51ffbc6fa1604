// The row work shared by the pasting methods of IImageMask: a source (and optional mask) placed on
// the target image, clipped, and moved row by row through IImageValues as values or as colours.
#pragma once

#include <vector>

#include "imageserver/mask/paste_geometry.h"
#include "imageserver/shared/image_access.h"

class COrvObject;

// How each target pixel of the overlap is made.
enum class PasteRule {
    Copy,              // the source pixel
    Masked,            // the source pixel where the mask colour is not black
    Transparent,       // the source pixel where it differs from the key
    Blend,             // alpha mix
    BlendMasked,       // alpha mix weighted by the mask's red channel
    BlendTransparent,  // alpha mix where the source differs from the key
};

struct PasteRequest {
    PasteRule rule = PasteRule::Copy;
    int x = 0, y = 0;
    IImage* src = nullptr;
    IImage* mask = nullptr;  // PasteOnto takes it at the source's size
    double alpha = 1;
    COLORREF key = 0;
};

// Pastes onto target: S_FALSE when nothing overlaps, IMG_E_EMPTY when the target holds no image,
// E_OUTOFMEMORY without row buffers, else S_OK (or the failure of a source accessor that decides
// the path). A source that is the target itself is read from a copy.
HRESULT PasteOnto(COrvObject& target, const PasteRequest& request);

// The mask at the source's size: the mask itself, or a resized copy held in scratch.
HRESULT MaskAtSourceSize(IImage* mask, SIZE sizeSrc, CInterfacePtr<IImage>* scratch, IImage** sized);
