// CPixelTarget: the image a line is drawn into: its size, the IImageValues every pixel is written
// through, and, when known, where its rows are stored, so that a walk can ask the processor to fetch
// the pixels it will reach next while it writes the current ones. The hint never changes a pixel.
// The line walks take any type with this one's Width, Height, SetValue, RowFill, GetColor, SetColor
// and Prefetch (the object's own TDepthPixels among them).
#pragma once

#include <cstddef>
#include <cstdint>

#include "imageserver/interfaces/i_image_values.h"

class CPixelTarget {
  public:
    CPixelTarget(IImageValues& values, int width, int height)
        : m_values(values), m_width(width), m_height(height) {}
    // rows: the stored rows, bottom line first, stride bytes apart, bitCount bits per pixel.
    CPixelTarget(IImageValues& values, int width, int height, const BYTE* rows, std::size_t stride,
                 int bitCount)
        : m_values(values),
          m_width(width),
          m_height(height),
          m_rows(rows),
          m_stride(stride),
          m_bitCount(bitCount) {}

    // Every pixel of an antialiased line's window goes through the interface, covered or not.
    static constexpr bool kUncoveredKeepsPixel = false;

    IImageValues& Values() const { return m_values; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    HRESULT SetValue(int x, int y, int value) const { return m_values.SetValue(x, y, value); }
    // SetValue of one value for runs of pixels inside the image: fill(y, xFrom, xTo) for pixels
    // xFrom .. xTo (inclusive) of line y.
    auto RowFill(int value) const {
        return [this, value](int y, int xFrom, int xTo) {
            for (int x = xFrom; x <= xTo; ++x) m_values.SetValue(x, y, value);
        };
    }
    HRESULT GetColor(COLORREF* clr, int x, int y) const { return m_values.GetColor(clr, x, y); }
    HRESULT SetColor(int x, int y, COLORREF clr) const { return m_values.SetColor(x, y, clr); }

    // Asks for the cache line of pixel (x, y), which must lie inside the image, ahead of its use.
    // Always inlined, as TDepthPixels::Prefetch.
    [[gnu::always_inline]] void Prefetch(std::int64_t x, std::int64_t y) const {
        if (m_rows == nullptr)
            return;
        const std::size_t line = static_cast<std::size_t>(m_height - 1 - y);
        __builtin_prefetch(m_rows + m_stride * line + ((static_cast<std::size_t>(x) * m_bitCount) >> 3), 1);
    }

  private:
    IImageValues& m_values;
    int m_width, m_height;
    const BYTE* m_rows = nullptr;
    std::size_t m_stride = 0;
    int m_bitCount = 0;
};
