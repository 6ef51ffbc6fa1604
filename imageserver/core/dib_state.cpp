/*
 * Takes over, hands out and frees the memory blocks of a single image, dropping the palette object
 * whenever the colour table it mirrors goes away.
 */
#include "imageserver/core/dib_state.h"

#include "imageserver/core/dib_memory.h"

void CDibState::Clear() {
    m_pPalette.reset();
    DibFree(m_pInfo);
    DibFree(m_pBits);
    m_pInfo = nullptr;
    m_pBits = nullptr;
}

void CDibState::Adopt(BITMAPINFO* info, BYTE* bits) {
    Clear();
    m_pInfo = info;
    // Without an info block bits is not taken over, so an empty state holds no blocks.
    m_pBits = info == nullptr ? nullptr : bits;
}

void CDibState::Release(BITMAPINFO** info, BYTE** bits) {
    *info = m_pInfo;
    *bits = m_pBits;
    m_pPalette.reset();
    m_pInfo = nullptr;
    m_pBits = nullptr;
}

bool CDibState::MakePaletteFromTable() {
    m_pPalette = CImagePalette::FromColorTable(Header(), ColorTable());
    return m_pPalette != nullptr;
}
