// CStoredRgbPixels: the pixels of a 24-bit image as the antialiased scan reads and writes them. The
// scan only reaches pixels inside the image, so none is checked; and a colour stays in the order
// its bytes are stored (blue in the low byte, red in the high one), not reordered into a COLORREF
// and back. A blend moves each channel by itself, so a blend made for the line colour in the same
// order (StoredOrder) gives the same bytes as one made for the COLORREF of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "imageserver/core/dib_state.h"
#include "imageserver/shared/pixel_storage.h"
#include "imageserver/shared/value_colors.h"

class CStoredRgbPixels {
  public:
    // A pixel whose colour is written back as it was read keeps its bytes.
    static constexpr bool kUncoveredKeepsPixel = true;

    // state must hold a 24-bit image.
    explicit CStoredRgbPixels(const CDibState& state)
        : m_stride(state.Stride()),
          m_topLine(state.Rows() +
                    m_stride * static_cast<std::size_t>(state.Height() > 0 ? state.Height() - 1 : 0)) {}

    // clr with its channels in the order of the stored bytes.
    static COLORREF StoredOrder(COLORREF clr) { return static_cast<COLORREF>(ColorToValueOf<24>(clr)); }

    // The stored colour of pixel (x, y) inside the image; always succeeds.
    HRESULT GetColor(COLORREF* clr, int x, int y) const {
        *clr = static_cast<COLORREF>(LoadValueOf<24>(Line(y), x));
        return S_OK;
    }
    // Stores clr, in stored order, at pixel (x, y) inside the image; always succeeds.
    HRESULT SetColor(int x, int y, COLORREF clr) const {
        StoreValueOf<24>(Line(y), x, static_cast<int>(clr));
        return S_OK;
    }

    // Asks for the cache line of pixel (x, y) inside the image ahead of its use. Always inlined, as
    // TDepthPixels::Prefetch.
    [[gnu::always_inline]] void Prefetch(std::int64_t x, std::int64_t y) const {
        __builtin_prefetch(Line(static_cast<int>(y)) + 3 * static_cast<std::size_t>(x), 1);
    }

  private:
    // Picture line y (0 at the top); rows are stored bottom-up.
    BYTE* Line(int y) const { return m_topLine - m_stride * static_cast<std::size_t>(y); }

    std::size_t m_stride;
    BYTE* m_topLine;
};
