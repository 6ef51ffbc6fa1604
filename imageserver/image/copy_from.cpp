#include <cstring>

#include "imageserver/core/dib_memory.h"
#include "imageserver/core/orv_dib.h"

HRESULT CImagePart::CopyFrom(IImage* src) {
    CDibState& state = Dib().State();
    state.Clear();
    if (src == nullptr)
        return E_INVALIDARG;
    OrvDib* source = OrvDib::FromImage(src);
    if (source == nullptr)
        return E_INVALIDARG;
    const CDibState& from = source->State();
    if (from.IsEmpty())
        return IMG_E_NOIMAGE;

    const std::uint64_t headBytes = sizeof(BITMAPINFOHEADER) + DibTableBytes(from.Header());
    const std::uint64_t rowsBytes = DibRowsBytes(from.Header());
    auto* info = static_cast<BITMAPINFO*>(DibAlloc(headBytes + rowsBytes));
    if (info == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(info, from.Info(), static_cast<std::size_t>(headBytes));
    std::memcpy(reinterpret_cast<BYTE*>(info) + headBytes, from.Rows(), static_cast<std::size_t>(rowsBytes));
    state.Adopt(info, nullptr);
    if (state.IsPaletteDepth() && !state.MakePaletteFromTable())
        return E_OUTOFMEMORY;
    return S_OK;
}
