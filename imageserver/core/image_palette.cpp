/*
 * Creates palette objects from colour tables or colour arrays and compares their colours. The
 * public factories differ only in how they read an entry; they all end in Build, which enforces
 * the size limit and reports failure as null. The entries are filled in once there, and the
 * optional lookup is built from them on request.
 */
#include "imageserver/core/image_palette.h"

#include <new>

#include "imageserver/core/dib_geometry.h"

namespace {

constexpr std::uint32_t kMaxPaletteEntries = 256;

}  // namespace

std::unique_ptr<CImagePalette> CImagePalette::FromColorTable(const BITMAPINFOHEADER& header,
                                                             const RGBQUAD* table) {
    if (header.biBitCount != 1 && header.biBitCount != 4 && header.biBitCount != 8)
        return nullptr;
    const std::uint64_t count = DibTableEntries(header);
    // The limit is tested on the 64-bit count, before the cast below could shorten it.
    if (count > kMaxPaletteEntries)
        return nullptr;
    return FromQuads(table, static_cast<std::uint32_t>(count));
}

std::unique_ptr<CImagePalette> CImagePalette::FromColors(const COLORREF* colors, std::uint32_t count) {
    return Build(count, [colors](std::uint32_t k) {
        return PALETTEENTRY{GetRValue(colors[k]), GetGValue(colors[k]), GetBValue(colors[k]), 0};
    });
}

std::unique_ptr<CImagePalette> CImagePalette::FromQuads(const RGBQUAD* quads, std::uint32_t count) {
    return Build(count, [quads](std::uint32_t k) {
        return PALETTEENTRY{quads[k].rgbRed, quads[k].rgbGreen, quads[k].rgbBlue, 0};
    });
}

template <class EntryOf>
std::unique_ptr<CImagePalette> CImagePalette::Build(std::uint32_t count, EntryOf entryOf) {
    // Checked here as well because FromColors and FromQuads pass their count on untested. A count
    // of 0 gives a valid, empty palette.
    if (count > kMaxPaletteEntries)
        return nullptr;
    try {
        auto palette = std::make_unique<CImagePalette>();
        palette->m_entries.resize(count);
        for (std::uint32_t k = 0; k < count; ++k) palette->m_entries[k] = entryOf(k);
        return palette;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CImagePalette::BuildLookup() {
    // The non-throwing new yields null when there is no memory for the object; NearestIndex then
    // falls back to the direct search.
    m_pLookup.reset(new (std::nothrow) CPaletteLookup(m_entries.data(), Count()));
    return m_pLookup != nullptr;
}

// The test runs in one direction only: red, red matches red, blue, but red, blue does not match
// red, red. Order and flags are ignored, and two empty palettes do not count as the same.
bool CImagePalette::SameColors(const CImagePalette& other) const {
    if (Count() != other.Count() || Count() == 0)
        return false;
    for (const PALETTEENTRY& own : m_entries) {
        bool found = false;
        for (const PALETTEENTRY& e : other.m_entries) {
            if (e.peRed == own.peRed && e.peGreen == own.peGreen && e.peBlue == own.peBlue) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}
