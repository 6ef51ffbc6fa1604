// IImage: storage and exchange of the object's device-independent bitmap, its size, depth and palette.
// Colour depths: 1, 4, 8 (paletted), 15 (16-bit 5-5-5), 16 (16-bit 5-6-5, bit fields), 24, 32.
#pragma once

#include "imageserver/ids/orv_ids.h"
#include "imageserver/interfaces/img_results.h"
#include "platform/bitmap.h"
#include "platform/unknown.h"

// The info block: 40-byte header, optional three masks, colour table, and for a packed image the rows.
using IMGINFO = BITMAPINFO;
using PIMGINFO = BITMAPINFO*;

struct IImage : IUnknown {
    // Slot 3. Empties the object, then makes one block of header, table and (uncleared) rows.
    virtual HRESULT Create(int clrdepth, SIZE size, WORD cPE, const COLORREF* arrPE) = 0;
    // Slot 4. A packed copy of another object of this server.
    virtual HRESULT CopyFrom(IImage* src) = 0;
    // Slot 5. Adopts an info block and an optional separate rows block (null: rows follow the table).
    virtual HRESULT Attach(PIMGINFO info, BYTE* bits) = 0;
    // Slot 6. Adopts one packed block; core headers and RLE rows are converted.
    virtual HRESULT AttachDib(PIMGINFO packed) = 0;
    // Slot 7. Hands out both blocks as stored and empties the object.
    virtual HRESULT Detach(PIMGINFO* info, BYTE** bits) = 0;
    // Slot 8. Hands out one packed block and empties the object.
    virtual HRESULT DetachDib(PIMGINFO* packed) = 0;
    // Slot 9. The packed block, still owned by the object; IMG_E_NOTPACKED for separate rows.
    virtual HRESULT GetPackedDib(PIMGINFO* packed) = 0;
    // Slot 10. The info block, owned by the object.
    virtual HRESULT GetInfo(PIMGINFO* info) = 0;
    // Slot 11. The start of the stored (bottom-up) pixel rows, owned by the object.
    virtual HRESULT GetBits(BYTE** bits) = 0;
    // Slot 12. 1 when the object holds an image, else 0 (a truth value, not a result code).
    virtual BOOL IsCreated() = 0;
    // Slot 13. S_OK, or S_FALSE when already empty.
    virtual HRESULT Destroy() = 0;
    // Slot 14.
    virtual HRESULT GetSize(SIZE* size) = 0;
    // Slot 15.
    virtual HRESULT GetDepthColor(int* clrdepth) = 0;
    // Slot 16. S_OK for depths 1, 4, 8; S_FALSE otherwise.
    virtual HRESULT IsPaletted() = 0;
    // Slot 17. A new array of COLORREF values from the task allocator (free with CoTaskMemFree).
    virtual HRESULT GetPalette(WORD* count, COLORREF** entries) = 0;
    // Slot 18. S_OK when src has the same depth and, for paletted depths, the same colours.
    virtual HRESULT IsCompatible(IImage* src) = 0;

  protected:
    ~IImage() = default;
};
