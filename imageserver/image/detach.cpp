#include <cstring>

#include "imageserver/core/dib_memory.h"
#include "imageserver/core/orv_dib.h"

HRESULT CImagePart::Detach(PIMGINFO* info, BYTE** bits) {
    if (info == nullptr || bits == nullptr)
        return E_INVALIDARG;
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    state.Release(info, bits);
    return S_OK;
}

HRESULT CImagePart::DetachDib(PIMGINFO* packed) {
    if (packed == nullptr)
        return E_INVALIDARG;
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (state.IsPacked()) {
        BYTE* none = nullptr;
        state.Release(packed, &none);
        return S_OK;
    }
    // Rows in a separate block: hand out one new packed block and free both old ones.
    const std::uint64_t headBytes = sizeof(BITMAPINFOHEADER) + DibTableBytes(state.Header());
    const std::uint64_t rowsBytes = DibRowsBytes(state.Header());
    auto* block = static_cast<BITMAPINFO*>(DibAlloc(headBytes + rowsBytes));
    if (block == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(block, state.Info(), static_cast<std::size_t>(headBytes));
    std::memcpy(reinterpret_cast<BYTE*>(block) + headBytes, state.Rows(),
                static_cast<std::size_t>(rowsBytes));
    state.Clear();
    *packed = block;
    return S_OK;
}
