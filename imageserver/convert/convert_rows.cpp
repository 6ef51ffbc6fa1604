#include "imageserver/convert/convert_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include "imageserver/convert/error_diffusion.h"
#include "imageserver/convert/ordered_dither.h"
#include "imageserver/core/orv_object.h"
#include "imageserver/shared/colour_lines.h"

namespace {

// The nearest palette entry of a colour through the palette's lookup, with each cell's answer kept
// here as well: the lookup answers every colour of a cell as it answered the first, so keeping that
// answer changes nothing and saves the call. Without a built lookup every colour is asked.
class CNearestIndex {
  public:
    explicit CNearestIndex(CImagePalette* palette)
        : m_palette(palette),
          m_cached(palette != nullptr && palette->HasLookup()),
          m_index(m_cached ? 32768 : 0, 0),
          m_known(m_cached ? 32768 / 64 : 0, 0) {}

    std::uint32_t operator()(COLORREF c) { return m_cached ? OfCell(CPaletteLookup::CellOf(c), c) : Ask(c); }

    // The same for a colour given as its channels.
    std::uint32_t OfChannels(int r, int g, int b) {
        const COLORREF c = RGB(static_cast<BYTE>(r), static_cast<BYTE>(g), static_cast<BYTE>(b));
        return m_cached ? OfCell(static_cast<std::uint32_t>((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10), c)
                        : Ask(c);
    }

    // The same for a stored blue, green, red pixel, when the cache is in use.
    std::uint32_t OfStored(const BYTE* p) {
        return OfCell((p[2] >> 3) | (p[1] >> 3) << 5 | (p[0] >> 3) << 10, RGB(p[2], p[1], p[0]));
    }

  private:
    // One byte per cell and one bit for "known" keep the cache small enough to stay close to the
    // processor; the known bit is tested beside the load of the index, not before it.
    std::uint32_t OfCell(std::uint32_t cell, COLORREF c) {
        const std::uint32_t index = m_index[cell];
        if ((m_known[cell >> 6] >> (cell & 63)) & 1)
            return index;
        return Ask(c);
    }

    // Kept out of the loops that call the cache, which stay small.
    [[gnu::noinline]] std::uint32_t Ask(COLORREF c) {
        if (m_palette == nullptr)
            return 0;
        const std::uint32_t index = m_palette->NearestIndex(c);
        if (m_cached) {
            const std::uint32_t cell = CPaletteLookup::CellOf(c);
            m_index[cell] = static_cast<std::uint8_t>(index);
            m_known[cell >> 6] |= std::uint64_t{1} << (cell & 63);
        }
        return index;
    }

    CImagePalette* m_palette;
    bool m_cached;
    std::vector<std::uint8_t> m_index;
    std::vector<std::uint64_t> m_known;
};

// The palette quantiser of error diffusion: the nearest entry and its colour-table colour.
struct QuantizeToPalette {
    CNearestIndex* nearest;
    const std::int32_t* channels;  // per index: red, green, blue (black beyond the table's entries)
    orv::DiffusionChoice operator()(int r, int g, int b) const {
        const std::uint32_t index = nearest->OfChannels(r, g, b) & 0xFF;
        const std::int32_t* c = channels + 3 * index;
        return {static_cast<int>(index), c[0], c[1], c[2]};
    }
};

// The colour-table colours by index as red, green, blue; black beyond the table's entries.
std::vector<std::int32_t> TableChannels(const CDibState& state) {
    std::vector<std::int32_t> channels(3 * 256, 0);
    const std::uint32_t entries = std::min<std::uint32_t>(state.TableEntries(), 256);
    for (std::uint32_t k = 0; k < entries; ++k) {
        const RGBQUAD& q = state.ColorTable()[k];
        channels[3 * k] = q.rgbRed;
        channels[3 * k + 1] = q.rgbGreen;
        channels[3 * k + 2] = q.rgbBlue;
    }
    return channels;
}

template <class Quantize>
void DiffuseRows(const CDibState* stored, CColourLines& in, CValueLines& out, SIZE size, int kernel,
                 const Quantize& quantize) {
    std::vector<int> values(static_cast<std::size_t>(size.cx));
    std::vector<std::int32_t> errors(3 * static_cast<std::size_t>(size.cx), 0);
    for (int y = size.cy - 1; y >= 0; --y) {
        if (stored != nullptr) {
            // A 24-bit source's colours straight from its stored blue, green, red bytes.
            const BYTE* row = stored->Line(y);
            const auto pixel = [row](int x) {
                const BYTE* p = row + 3 * static_cast<std::size_t>(x);
                return RGB(p[2], p[1], p[0]);
            };
            orv::DiffusePixelsBy(kernel, pixel, values.data(), size.cx, errors.data(), quantize);
        } else {
            orv::DiffuseLine(kernel, in.Read(y), values.data(), size.cx, errors.data(), quantize);
        }
        out.Write(y, values.data());
    }
}

}  // namespace

namespace {

// The cell of a stored blue, green, red pixel read as four bytes.
inline std::uint32_t StoredCell(const BYTE* p) {
    std::uint32_t w;
    std::memcpy(&w, p, 4);
    return ((w >> 19) & 0x1F) | ((w >> 6) & 0x3E0) | ((w << 7) & 0x7C00);
}

// One pixel of NearestLine: its cell's kept index, asked and kept when still unknown.
inline BYTE NearestPixel(const BYTE* p, std::uint16_t* __restrict cells, CNearestIndex& nearest) {
    const std::uint32_t cell = StoredCell(p);
    std::uint32_t index = cells[cell];
    if (index == 0xFFFF) {
        index = nearest.OfStored(p);
        cells[cell] = static_cast<std::uint16_t>(index);
    }
    return static_cast<BYTE>(index);
}

// One line of NearestStored: four bytes are read per pixel (blue, green, red and one more) and
// each cell's index is kept in a table of its own, 0xFFFF while unknown. Four pixels whose cells
// are all known are stored at once; otherwise they go one by one, so every cell is still asked
// first with the colour of the first pixel that reaches it.
void NearestLine(const BYTE* __restrict p, BYTE* __restrict to, int count, std::uint16_t* __restrict cells,
                 CNearestIndex& nearest) {
    int x = 0;
    for (; x + 4 <= count; x += 4, p += 12) {
        const std::uint32_t a = cells[StoredCell(p)], b = cells[StoredCell(p + 3)];
        const std::uint32_t c = cells[StoredCell(p + 6)], d = cells[StoredCell(p + 9)];
        if ((a | b | c | d) <= 0xFF) {
            const std::uint32_t four = a | b << 8 | c << 16 | d << 24;  // little-endian, as stored
            std::memcpy(to + x, &four, 4);
        } else {
            for (int k = 0; k < 4; ++k) to[x + k] = NearestPixel(p + 3 * k, cells, nearest);
        }
    }
    for (; x < count; ++x, p += 3) to[x] = NearestPixel(p, cells, nearest);
}

// 24-bit source rows to 8-bit target indices, straight between the stored rows.
void NearestStored(const CDibState& src, const CDibState& dst, CNearestIndex& nearest) {
    const int width = src.Width();
    if (width == 0)
        return;
    std::vector<std::uint16_t> cells(32768, 0xFFFF);
    for (int y = src.Height() - 1; y >= 0; --y) {
        const BYTE* p = src.Line(y);
        BYTE* to = dst.Line(y);
        // The last pixel is read byte by byte: a fourth byte after it may lie outside the block.
        NearestLine(p, to, width - 1, cells.data(), nearest);
        to[width - 1] = static_cast<BYTE>(nearest.OfStored(p + 3 * static_cast<std::size_t>(width - 1)));
    }
}

}  // namespace

HRESULT CConvertRows::Nearest() {
    CDibState& state = target.State();
    CLookupScope lookup(state);
    const COrvObject* srcDib = COrvObject::FromImage(srcImage);
    if (srcDib != nullptr && srcDib->State().BitCount() == 24 && state.BitCount() == 8 &&
        state.Palette() != nullptr && state.Palette()->HasLookup() &&
        srcDib->State().Width() == state.Width() && srcDib->State().Height() == state.Height()) {
        try {
            CNearestIndex nearest(state.Palette());
            NearestStored(srcDib->State(), state, nearest);
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }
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
        const COrvObject* srcDib = COrvObject::FromImage(srcImage);
        const CDibState* stored = srcDib != nullptr && srcDib->State().BitCount() == 24 &&
                                          srcDib->State().Width() == size.cx &&
                                          srcDib->State().Height() == size.cy
                                      ? &srcDib->State()
                                      : nullptr;
        switch (state.Depth()) {
            case 1:
                DiffuseRows(stored, in, out, size, kernel, orv::QuantizeToOneBit{});
                break;
            case 4:
            case 8: {
                CNearestIndex nearest(state.Palette());
                const std::vector<std::int32_t> channels = TableChannels(state);
                DiffuseRows(stored, in, out, size, kernel, QuantizeToPalette{&nearest, channels.data()});
                break;
            }
            case 15:
                DiffuseRows(stored, in, out, size, kernel, orv::QuantizeTo15Bits{});
                break;
            case 16:
                DiffuseRows(stored, in, out, size, kernel, orv::QuantizeTo16Bits{});
                break;
            default:
                break;
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
