// The row work of depth conversion: every line of a source, bottom line first, read as colours and
// stored as the target's values by nearest colour, ordered dithering or error diffusion. The target
// is an object of this server, already created at its depth with its palette.
#pragma once

#include "imageserver/core/dib_state.h"
#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_values.h"

class COrvObject;

// Keeps the image's nearest-colour cache for the time of one conversion.
class CLookupScope {
  public:
    explicit CLookupScope(CDibState& state) : m_palette(state.Palette()) {
        if (m_palette != nullptr)
            m_palette->BuildLookup();
    }
    ~CLookupScope() {
        if (m_palette != nullptr)
            m_palette->DropLookup();
    }
    CLookupScope(const CLookupScope&) = delete;
    CLookupScope& operator=(const CLookupScope&) = delete;

  private:
    CImagePalette* m_palette;
};

struct CConvertRows {
    COrvObject& target;
    IImage* srcImage;
    IImageValues* src;
    SIZE size;

    // Each return S_OK, or E_OUTOFMEMORY when the row buffers cannot be had.
    HRESULT Nearest();
    HRESULT Ordered(int matrixSize);
    HRESULT Diffused(int kernel);
};
