#include "imageserver/colors/image_colors_part.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "imageserver/core/orv_object.h"
#include "imageserver/shared/colour_lines.h"
#include "imageserver/shared/image_access.h"

namespace {

// Remakes the palette object from the colour table, so that both stay equal.
void RebuildPalette(CDibState& state) {
    state.SetPalette(CImagePalette::FromColorTable(state.Header(), state.ColorTable()));
}

// The tables applied to a row of 24-bit pixels in place. The tables are copied first: the stores
// into the row can then be known not to change them, and the lookups of later pixels need not wait.
void ApplyToRow24(BYTE* row, int width, const orv::ChannelTable& tr, const orv::ChannelTable& tg,
                  const orv::ChannelTable& tb) {
    const orv::ChannelTable r = tr, g = tg, b = tb;
    for (int x = 0; x < width; ++x, row += 3) {
        const BYTE blue = b[row[0]], green = g[row[1]], red = r[row[2]];
        row[0] = blue;
        row[1] = green;
        row[2] = red;
    }
}

struct Histograms {
    std::uint32_t r[256], g[256], b[256];
};

}  // namespace

HRESULT CImageColorsPart::ApplyChannels(const orv::ChannelTable& tr, const orv::ChannelTable& tg,
                                        const orv::ChannelTable& tb) {
    CDibState& state = Dib().State();
    if (!state.IsEmpty() && state.BitCount() == 24) {
        // A 24-bit pixel's colour is its three bytes: the tables apply to them as they are stored.
        for (int y = state.Height() - 1; y >= 0; --y) ApplyToRow24(state.Line(y), state.Width(), tr, tg, tb);
        return S_OK;
    }
    return ApplyColours([&](COLORREF c) {
        return static_cast<COLORREF>(tr[GetRValue(c)]) | static_cast<COLORREF>(tg[GetGValue(c)]) << 8 |
               static_cast<COLORREF>(tb[GetBValue(c)]) << 16;
    });
}

HRESULT CImageColorsPart::ApplyColours(const std::function<COLORREF(COLORREF)>& f) {
    CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    if (state.IsPaletteDepth()) {
        RGBQUAD* table = state.ColorTable();
        for (std::uint32_t k = 0; k < state.TableEntries(); ++k) {
            const COLORREF c = f(RGB(table[k].rgbRed, table[k].rgbGreen, table[k].rgbBlue));
            table[k] = {GetBValue(c), GetGValue(c), GetRValue(c), 0};
        }
        RebuildPalette(state);
        return S_OK;
    }
    const int width = state.Width();
    try {
        CColourLines lines(Dib().Image(), Dib().Values(), width);
        std::vector<COLORREF> out(static_cast<std::size_t>(width));
        for (int y = state.Height() - 1; y >= 0; --y) {
            const COLORREF* in = lines.Read(y);
            std::transform(in, in + width, out.begin(), f);
            lines.Write(y, out.data());
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CImageColorsPart::Brightness(int dR, int dG, int dB) {
    return ApplyChannels(orv::BrightnessTable(dR), orv::BrightnessTable(dG), orv::BrightnessTable(dB));
}

HRESULT CImageColorsPart::Contrast(int pR, int pG, int pB) {
    return ApplyChannels(orv::ContrastTable(pR), orv::ContrastTable(pG), orv::ContrastTable(pB));
}

HRESULT CImageColorsPart::Gamma(double gR, double gG, double gB) {
    return ApplyChannels(orv::GammaTable(gR), orv::GammaTable(gG), orv::GammaTable(gB));
}

HRESULT CImageColorsPart::ShiftHue(double shift) {
    // Shifts beyond a whole turn are taken modulo one turn; a shift that is not a number keeps the hue.
    if (!std::isfinite(shift))
        shift = 0;
    // A whole turn (±1, or any whole number of turns) changes nothing; the steps would still move some
    // channels by one unit through rounding.
    if (shift != 0 && std::fmod(shift, 1.0) == 0)
        return Dib().State().IsEmpty() ? IMG_E_EMPTY : S_OK;
    shift = std::fmod(shift, 1.0);
    return ApplyColours([shift](COLORREF c) { return orv::ShiftHueOf(c, shift); });
}

HRESULT CImageColorsPart::Saturation(double s) {
    const orv::SaturationChange change(s);
    return ApplyColours([&change](COLORREF c) { return change(c); });
}

HRESULT CImageColorsPart::Difference(COLORREF clr) {
    return ApplyChannels(orv::DifferenceTable(GetRValue(clr)), orv::DifferenceTable(GetGValue(clr)),
                         orv::DifferenceTable(GetBValue(clr)));
}

HRESULT CImageColorsPart::GetHistogram(UINT* r, UINT* g, UINT* b) {
    if (r == nullptr || g == nullptr || b == nullptr)
        return E_INVALIDARG;
    const CDibState& state = Dib().State();
    if (state.IsEmpty())
        return IMG_E_EMPTY;
    std::fill_n(r, 256, 0u);
    std::fill_n(g, 256, 0u);
    std::fill_n(b, 256, 0u);
    const int width = state.Width();
    if (state.BitCount() == 24) {
        for (int y = state.Height() - 1; y >= 0; --y) {
            const BYTE* p = state.Line(y);
            for (int x = 0; x < width; ++x, p += 3) {
                ++b[p[0]];
                ++g[p[1]];
                ++r[p[2]];
            }
        }
        return S_OK;
    }
    try {
        CColourLines lines(Dib().Image(), Dib().Values(), width);
        for (int y = state.Height() - 1; y >= 0; --y) {
            const COLORREF* in = lines.Read(y);
            for (int x = 0; x < width; ++x) {
                ++r[in[x] & 0xFF];
                ++g[(in[x] >> 8) & 0xFF];
                ++b[(in[x] >> 16) & 0xFF];
            }
        }
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT CImageColorsPart::Equalize() {
    Histograms h;
    const HRESULT hr = GetHistogram(h.r, h.g, h.b);
    RETURN_IF_FAILED(hr);
    return ApplyChannels(orv::EqualizeTable(h.r), orv::EqualizeTable(h.g), orv::EqualizeTable(h.b));
}

HRESULT CImageColorsPart::AutoLevels() {
    Histograms h;
    const HRESULT hr = GetHistogram(h.r, h.g, h.b);
    RETURN_IF_FAILED(hr);
    return ApplyChannels(orv::AutoLevelsTable(h.r), orv::AutoLevelsTable(h.g), orv::AutoLevelsTable(h.b));
}

HRESULT CImageColorsPart::ReplaceColor(COLORREF clrNew, COLORREF clrOld) {
    return ApplyColours([=](COLORREF c) { return c == clrOld ? clrNew : c; });
}
