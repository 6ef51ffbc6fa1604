// What every scaling operation first asks of its source: depth, palette and size, each failure
// reported and returned; the palette array is freed with the holder.
#pragma once

#include "imageserver/shared/image_access.h"

struct CScaleSource {
    // Empties target, refuses a source without image (IMG_E_NOIMAGE) and reads the three facts.
    // A source that is the target itself is read from a copy (DibSrc then names the copy).
    HRESULT Read(IImage* target, IImage*& DibSrc);

    int clrtype = 0;
    WORD cPE = 0;
    CTaskMemPtr<COLORREF> arrPE;
    SIZE sizeSrc{};

  private:
    CInterfacePtr<IImage> m_copy;
};

// A size made of two products or quotients; (-1, -1), which Create refuses, when either does not
// fit a 32-bit size.
struct CSize : SIZE {
    CSize(long long cx, long long cy);
};
