// TDepthPixels<kDepth>: the object's per-pixel IImageValues operations (SetValue, GetColor, SetColor)
// for a held image of one depth, inline, so that a loop over many pixels decides the depth once
// (WithDepthPixels) and pays no call per pixel. A pixel inside the image is stored or loaded at once;
// anything else (outside, a null pointer, an index past the colour table) takes the object's full
// path, with the same result codes and traces.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imageserver/core/dib_state.h"
#include "imageserver/interfaces/i_image_values.h"
#include "imageserver/shared/pixel_storage.h"
#include "imageserver/shared/value_colors.h"

// GetColor the long way, GetValue then ColorOnValue through the object's IImageValues, each failure
// traced: the path of every request that is not a plain read of a pixel inside the image.
HRESULT GetColorThroughValue(IImageValues& values, const CDibState& state, COLORREF* clr, int x, int y);

template <int kDepth>
class TDepthPixels {
  public:
    static constexpr int kBitCount = kDepth == 15 ? 16 : kDepth;  // NOLINT(bugprone-branch-clone)
    // Whether SetColor of the colour GetColor gives stores the pixel's bits unchanged. Not so for a
    // palette with repeated colours, the unused top bit of a 15-bit pixel, or a 32-bit pixel's top byte.
    static constexpr bool kUncoveredKeepsPixel = kDepth == 1 || kDepth == 16 || kDepth == 24;

    // state must hold an image of depth kDepth; part is the object's IImageValues.
    TDepthPixels(IImageValues& part, CDibState& state)
        : m_part(part),
          m_state(state),
          m_width(static_cast<std::uint32_t>(state.Width())),
          m_height(static_cast<std::uint32_t>(state.Height())),
          m_stride(state.Stride()),
          m_topLine(state.Rows() + m_stride * (m_height == 0 ? 0 : m_height - 1)) {}

    int Width() const { return static_cast<int>(m_width); }
    int Height() const { return static_cast<int>(m_height); }

    HRESULT SetValue(int x, int y, int value) const {
        if (!Inside(x, y))
            return SetValueTheLongWay(x, y, value);
        StoreValueOf<kBitCount>(Line(y), x, value);
        return S_OK;
    }

    // SetValue of one value for runs of pixels inside the image: fill(y, xFrom, xTo) for pixels
    // xFrom .. xTo (inclusive, xFrom <= xTo) of line y.
    auto RowFill(int value) const {
        return [this, fill = TValueFill<kBitCount>(value)](int y, int xFrom, int xTo) {
            fill.Fill(Line(y), xFrom, xTo);
        };
    }

    HRESULT GetColor(COLORREF* clr, int x, int y) const {
        if (clr == nullptr || !Inside(x, y))
            return GetColorTheLongWay(clr, x, y);
        const int value = LoadValueOf<kBitCount>(Line(y), x);
        if constexpr (kDepth == 4 || kDepth == 8) {
            if (static_cast<std::uint32_t>(value) >= m_state.TableEntries())
                return GetColorTheLongWay(clr, x, y);
            IndexToColor(m_state, value, clr);
        } else {
            *clr = ValueToColorOf<kDepth>(value);
        }
        return S_OK;
    }

    HRESULT SetColor(int x, int y, COLORREF clr) const {
        if constexpr (kDepth == 4 || kDepth == 8)
            return SetValue(x, y, ColorToIndex(m_state, clr));
        else
            return SetValue(x, y, ColorToValueOf<kDepth>(clr));
    }

    // Asks for the cache line of pixel (x, y), which must lie inside the image, ahead of its use.
    // Always inlined: a helper that only prefetches counts as free of effects, and a call to it
    // whose result goes unused may be dropped before it is inlined.
    [[gnu::always_inline]] void Prefetch(std::int64_t x, std::int64_t y) const {
        __builtin_prefetch(Line(static_cast<int>(y)) + ((static_cast<std::size_t>(x) * kBitCount) >> 3), 1);
    }

  private:
    // The long ways stay out of the loops that inline the short ones and take no address from them,
    // so that a loop keeps its colours and values in registers.
    [[gnu::cold, gnu::noinline]] HRESULT SetValueTheLongWay(int x, int y, int value) const {
        return m_part.SetValueRow(y, &value, x, x + 1);
    }
    struct SColorResult {
        HRESULT hr;
        COLORREF clr;
    };
    [[gnu::cold, gnu::noinline]] SColorResult ColorTheLongWay(int x, int y) const {
        SColorResult r{S_OK, 0};
        r.hr = GetColorThroughValue(m_part, m_state, &r.clr, x, y);
        return r;
    }
    // Like GetColorThroughValue, the colour is written only when the call succeeds.
    HRESULT GetColorTheLongWay(COLORREF* clr, int x, int y) const {
        if (clr == nullptr)
            return GetColorThroughValue(m_part, m_state, nullptr, x, y);
        const SColorResult r = ColorTheLongWay(x, y);
        if (SUCCEEDED(r.hr))
            *clr = r.clr;
        return r.hr;
    }

    bool Inside(int x, int y) const {
        return static_cast<std::uint32_t>(x) < m_width && static_cast<std::uint32_t>(y) < m_height;
    }
    // Picture line y (0 at the top); rows are stored bottom-up.
    BYTE* Line(int y) const { return m_topLine - m_stride * static_cast<std::size_t>(y); }

    IImageValues& m_part;
    CDibState& m_state;
    std::uint32_t m_width, m_height;
    std::size_t m_stride;
    BYTE* m_topLine;
};

// Calls f with the TDepthPixels of the image's depth and returns its result; state must hold an
// image.
template <class F>
decltype(auto) WithDepthPixels(IImageValues& part, CDibState& state, F&& f) {
    switch (state.Depth()) {
        case 1:
            return f(TDepthPixels<1>(part, state));
        case 4:
            return f(TDepthPixels<4>(part, state));
        case 8:
            return f(TDepthPixels<8>(part, state));
        case 15:
            return f(TDepthPixels<15>(part, state));
        case 16:
            return f(TDepthPixels<16>(part, state));
        case 24:
            return f(TDepthPixels<24>(part, state));
        default:
            return f(TDepthPixels<32>(part, state));
    }
}
