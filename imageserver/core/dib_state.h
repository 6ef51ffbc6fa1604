// The image state of an OrvDib: the info block, an optional separate rows block, and the palette
// object that mirrors the colour table. Every interface of the object works on this one state; the
// accessors below give its geometry without repeating the bitmap rules at each use.
//
// Invariants: empty means info, bits and palette are all null. A held image has a header of 40
// bytes, a width and height that are not negative, a bit count of 1, 4, 8, 16, 24 or 32, and a block
// (or blocks) large enough for its table and rows; the server checks this before adopting a bitmap,
// so the accessors need no checks of their own.
#pragma once

#include <cstdint>
#include <memory>

#include "imageserver/core/dib_geometry.h"
#include "imageserver/core/image_palette.h"

class CDibState {
  public:
    CDibState() = default;
    ~CDibState() { Clear(); }
    CDibState(const CDibState&) = delete;
    CDibState& operator=(const CDibState&) = delete;

    bool IsEmpty() const { return m_pInfo == nullptr; }

    // Whether block is one of the blocks held now (adopting it again would free it first).
    bool Holds(const void* block) const { return block != nullptr && (block == m_pInfo || block == m_pBits); }

    // Frees the palette object, the info block and the bits block; the state is empty afterwards.
    void Clear();

    // Adopts blocks from the process allocator (bits null: the rows follow the table). Any previous
    // image is freed first. The palette object is not made here.
    void Adopt(BITMAPINFO* info, BYTE* bits);

    // Gives up the blocks without freeing them and drops the palette object; the state is empty.
    void Release(BITMAPINFO** info, BYTE** bits);

    BITMAPINFO* Info() const { return m_pInfo; }
    const BITMAPINFOHEADER& Header() const { return m_pInfo->bmiHeader; }
    BYTE* SeparateBits() const { return m_pBits; }
    bool IsPacked() const { return m_pBits == nullptr; }

    int Width() const { return Header().biWidth; }
    int Height() const { return Header().biHeight; }
    int BitCount() const { return Header().biBitCount; }
    // The client-visible depth: 15 for 16 bits without bit fields, 16 with them, else the bit count.
    int Depth() const {
        if (BitCount() == 16)
            return Header().biCompression == BI_BITFIELDS ? 16 : 15;
        return BitCount();
    }
    bool IsPaletteDepth() const { return BitCount() <= 8; }

    // Bytes per stored row.
    std::uint32_t Stride() const { return static_cast<std::uint32_t>(DibStride(Width(), BitCount())); }
    // Colour table entries (1, 4 and 8 bits) and their RGBQUADs right after the header.
    std::uint32_t TableEntries() const { return static_cast<std::uint32_t>(DibTableEntries(Header())); }
    RGBQUAD* ColorTable() const { return m_pInfo->bmiColors; }

    // Start of the stored rows (the bottom line first).
    BYTE* Rows() const {
        if (m_pBits != nullptr)
            return m_pBits;
        return reinterpret_cast<BYTE*>(m_pInfo) + sizeof(BITMAPINFOHEADER) + DibTableBytes(Header());
    }
    // Picture line y, with y = 0 the top line: Rows() + Stride() x (Height() - 1 - y). y must lie in
    // 0 .. Height() - 1.
    BYTE* Line(int y) const { return Rows() + static_cast<std::size_t>(Stride()) * (Height() - 1 - y); }

    CImagePalette* Palette() const { return m_pPalette.get(); }
    void SetPalette(std::unique_ptr<CImagePalette> palette) { m_pPalette = std::move(palette); }
    // Makes the palette object from the colour table (1, 4 and 8 bits, at most 256 entries); false,
    // and no palette object, when that cannot be done.
    bool MakePaletteFromTable();

  private:
    BITMAPINFO* m_pInfo = nullptr;
    BYTE* m_pBits = nullptr;
    std::unique_ptr<CImagePalette> m_pPalette;
};
