#include "imageserver/convert/convert_rows.h"

#include <cstdint>
#include <new>
#include <vector>

#include "imageserver/convert/error_diffusion.h"
#include "imageserver/convert/ordered_dither.h"
#include "imageserver/core/orv_dib.h"
#include "imageserver/mask/colour_lines.h"

namespace {

// The nearest palette entry of a colour through the palette's lookup, with each cell's answer kept
// here as well: the lookup answers every colour of a cell as it answered the first, so keeping that
// answer changes nothing and saves the call. One byte per cell and one bit for "known" keep the
// whole cache small enough to stay near the processor. Without a built lookup every colour is asked.
class CNearestIndex {
  public:
    explicit CNearestIndex(CImagePalette* palette)
        : m_palette(palette), m_cached(palette != nullptr && palette->HasLookup()) {
        if (m_cached) {
            m_index.assign(32768, 0);
            m_known.assign(32768 / 64, 0);
        }
    }

    std::uint32_t operator()(COLORREF c) {
        if (m_palette == nullptr)
            return 0;
        if (!m_cached)
            return m_palette->NearestIndex(c);
        const std::uint32_t cell = CPaletteLookup::CellOf(c);
        std::uint64_t& word = m_known[cell >> 6];
        const std::uint64_t bit = std::uint64_t{1} << (cell & 63);
        if ((word & bit) == 0) {
            m_index[cell] = static_cast<std::uint8_t>(m_palette->NearestIndex(c));
            word |= bit;
        }
        return m_index[cell];
    }

  private:
    CImagePalette* m_palette;
    bool m_cached;
    std::vector<std::uint8_t> m_index;
    std::vector<std::uint64_t> m_known;
};

// The palette quantiser of error diffusion: the nearest entry and its colour-table colour.
struct QuantizeToPalette {
    CNearestIndex* nearest;
    const RGBQUAD* table;
    std::uint32_t entries;
    orv::DiffusionChoice operator()(int r, int g, int b) const {
        const std::uint32_t index =
            (*nearest)(RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b)));
        if (index >= entries)
            return {static_cast<int>(index), 0, 0, 0};
        const RGBQUAD& q = table[index];
        return {static_cast<int>(index), q.rgbRed, q.rgbGreen, q.rgbBlue};
    }
};

template <class Quantize>
void DiffuseRows(CColourLines& in, CValueLines& out, SIZE size, int kernel, const Quantize& quantize) {
    std::vector<int> values(static_cast<std::size_t>(size.cx));
    std::vector<std::int32_t> errors(3 * static_cast<std::size_t>(size.cx), 0);
    for (int y = size.cy - 1; y >= 0; --y) {
        orv::DiffuseLine(kernel, in.Read(y), values.data(), size.cx, errors.data(), quantize);
        out.Write(y, values.data());
    }
}

}  // namespace

HRESULT CConvertRows::Nearest() {
    CDibState& state = target.State();
    CLookupScope lookup(state);
    try {
        CColourLines in(srcImage, src, size.cx);
        if ((state.Depth() == 4 || state.Depth() == 8) && state.Palette() != nullptr) {
            CNearestIndex nearest(state.Palette());
            CValueLines out(target.Image(), target.Values());
            std::vector<int> values(static_cast<std::size_t>(size.cx));
            for (int y = size.cy - 1; y >= 0; --y) {
                const COLORREF* colours = in.Read(y);
                for (int x = 0; x < size.cx; ++x)
                    values[static_cast<std::size_t>(x)] = static_cast<int>(nearest(colours[x]));
                out.Write(y, values.data());
            }
        } else {
            CColourLines out(target.Image(), target.Values(), size.cx);
            for (int y = size.cy - 1; y >= 0; --y) out.Write(y, in.Read(y));
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CConvertRows::Ordered(int matrixSize) {
    CLookupScope lookup(target.State());
    const orv::OrderedDither dither(matrixSize, target.State().Depth());
    try {
        CColourLines in(srcImage, src, size.cx);
        CValueLines out(target.Image(), target.Values());
        std::vector<int> values(static_cast<std::size_t>(size.cx));
        for (int y = size.cy - 1; y >= 0; --y) {
            dither.Line(y, in.Read(y), values.data(), size.cx);
            out.Write(y, values.data());
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CConvertRows::Diffused(int kernel) {
    CDibState& state = target.State();
    CLookupScope lookup(state);
    try {
        CColourLines in(srcImage, src, size.cx);
        CValueLines out(target.Image(), target.Values());
        switch (state.Depth()) {
            case 1:
                DiffuseRows(in, out, size, kernel, orv::QuantizeToOneBit{});
                break;
            case 4:
            case 8: {
                CNearestIndex nearest(state.Palette());
                DiffuseRows(in, out, size, kernel,
                            QuantizeToPalette{&nearest, state.ColorTable(), state.TableEntries()});
                break;
            }
            case 15:
                DiffuseRows(in, out, size, kernel, orv::QuantizeTo15Bits{});
                break;
            case 16:
                DiffuseRows(in, out, size, kernel, orv::QuantizeTo16Bits{});
                break;
            default:
                break;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
