/*
 * Moves lines of pixels between an image and caller arrays, as colours (CColourLines) or as raw
 * values (CValueLines). Each constructor decides once whether the image is one of this server's
 * objects in a suitable format; if so, lines go straight to and from its stored rows, otherwise
 * through IImageValues. Both classes keep plain pointers and count no reference, so the image and
 * its IImageValues must outlive them.
 */
#include "imageserver/shared/colour_lines.h"

#include <cstdint>
#include <cstring>

#include "imageserver/core/orv_object.h"

namespace {

bool HasByteColours(const CDibState& state) {
    return !state.IsEmpty() && (state.BitCount() == 24 || state.BitCount() == 32);
}

}  // namespace

CColourLines::CColourLines(IImage* image, IImageValues* values, int width)
    : m_values(values),
      m_direct(nullptr),
      m_width(width),
      m_raw(static_cast<std::size_t>(width)),
      m_colours(static_cast<std::size_t>(width)) {
    const COrvObject* dib = image != nullptr ? COrvObject::FromImage(image) : nullptr;
    // A narrower image takes the IImageValues path, because a whole-line Read or Write would fail
    // the column test of the direct one.
    if (dib != nullptr && HasByteColours(dib->State()) && dib->State().Width() >= width)
        m_direct = &dib->State();
    // One slot for each 16-bit index that PaletteValue computes; zero marks a slot as unused.
    if (dib != nullptr && !dib->State().IsEmpty() &&
        (dib->State().BitCount() == 4 || dib->State().BitCount() == 8))
        m_recent.assign(std::size_t{1} << 16, 0);
}

// Looks only in the slot the colour hashes to; another colour with the same hash overwrites it.
// Slots are not cleared later, so the palette must stay the same while this object is in use.
int CColourLines::PaletteValue(COLORREF colour) {
    const COLORREF c = colour & 0xFFFFFF;
    std::uint64_t& slot = m_recent[((c * 0x9E3779B1u) >> 16) & 0xFFFF];
    // Bit 63 tells a filled slot from an unused one, which would otherwise pass for colour 0 with
    // value 0. Colours with a non-zero top byte bypass the cache, as a slot keeps only 24 bits of
    // colour.
    if ((slot >> 63) != 0 && static_cast<COLORREF>((slot >> 8) & 0xFFFFFF) == c && (colour >> 24) == 0)
        return static_cast<int>(slot & 0xFF);
    int value = 0;
    m_values->ValueOnColor(&value, colour);
    // Colour 0x0000FF with value 9 is kept as 0x800000000000FF09.
    if ((colour >> 24) == 0)
        slot = std::uint64_t{1} << 63 | std::uint64_t{c} << 8 | static_cast<std::uint64_t>(value & 0xFF);
    return value;
}

// The returned buffer is reused by the next Read. count must not exceed the constructor's width,
// which sizes the buffers.
const COLORREF* CColourLines::Read(int y, int x0, int count) {
    if (m_direct == nullptr) {
        m_values->GetValueRow(y, m_raw.data(), x0, x0 + count);
        m_values->ValuesToColors(m_colours.data(), m_raw.data(), count);
        return m_colours.data();
    }
    if (y < 0 || y >= m_direct->Height() || x0 < 0 || count < 0 || x0 + count > m_direct->Width())
        return m_colours.data();
    const int step = m_direct->BitCount() / 8;
    const BYTE* p = m_direct->Line(y) + static_cast<std::size_t>(x0) * step;
    COLORREF* out = m_colours.data();
    // Stored bytes 10 20 30 (hex) become the colour 0x102030, the first byte landing highest.
    for (int x = 0; x < count; ++x, p += step)
        out[x] = static_cast<COLORREF>(p[2]) | static_cast<COLORREF>(p[1]) << 8 |
                 static_cast<COLORREF>(p[0]) << 16;
    return out;
}

void CColourLines::Write(int y, int x0, int count, const COLORREF* colours) {
    if (m_direct == nullptr) {
        if (!m_recent.empty()) {
            for (int x = 0; x < count; ++x) m_raw[static_cast<std::size_t>(x)] = PaletteValue(colours[x]);
        } else {
            m_values->ColorsToValues(m_raw.data(), colours, count);
        }
        m_values->SetValueRow(y, m_raw.data(), x0, x0 + count);
        return;
    }
    if (y < 0 || y >= m_direct->Height() || x0 < 0 || count < 0 || x0 + count > m_direct->Width())
        return;
    const int step = m_direct->BitCount() / 8;
    BYTE* p = m_direct->Line(y) + static_cast<std::size_t>(x0) * step;
    for (int x = 0; x < count; ++x, p += step) {
        const COLORREF c = colours[x];
        p[0] = static_cast<BYTE>(c >> 16);
        p[1] = static_cast<BYTE>(c >> 8);
        p[2] = static_cast<BYTE>(c);
        if (step == 4)
            p[3] = 0;  // a colour's value has a top byte of 0
    }
}

CValueLines::CValueLines(IImage* image, IImageValues* values) : m_values(values), m_direct(nullptr) {
    const COrvObject* dib = image != nullptr ? COrvObject::FromImage(image) : nullptr;
    if (dib != nullptr && !dib->State().IsEmpty()) {
        const int bits = dib->State().BitCount();
        if (bits == 8 || bits == 16 || bits == 24 || bits == 32)
            m_direct = &dib->State();
    }
}

// values must hold an entry for each column of the image, as the direct path reads Width() of
// them.
void CValueLines::Write(int y, const int* values) {
    if (m_direct == nullptr) {
        m_values->SetValueRowAll(y, values);
        return;
    }
    if (y < 0 || y >= m_direct->Height())
        return;
    BYTE* p = m_direct->Line(y);
    const int width = m_direct->Width();
    switch (m_direct->BitCount()) {
        case 8:
            for (int x = 0; x < width; ++x) p[x] = static_cast<BYTE>(values[x]);
            break;
        case 16:
            for (int x = 0; x < width; ++x, p += 2) {
                // Low byte first: 0x1234 is stored as 34 12, and higher bits are dropped.
                p[0] = static_cast<BYTE>(values[x]);
                p[1] = static_cast<BYTE>(values[x] >> 8);
            }
            break;
        case 24:
            for (int x = 0; x < width; ++x, p += 3) {
                p[0] = static_cast<BYTE>(values[x]);
                p[1] = static_cast<BYTE>(values[x] >> 8);
                p[2] = static_cast<BYTE>(values[x] >> 16);
            }
            break;
        // Reached for 32 bits, the one remaining count the constructor admits.
        default:
            for (int x = 0; x < width; ++x, p += 4) {
                const auto v = static_cast<std::uint32_t>(values[x]);
                std::memcpy(p, &v, 4);
            }
            break;
    }
}
