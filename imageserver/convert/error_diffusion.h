// Error diffusion of one line of colours (Floyd-Steinberg or Burkes). The error buffer holds three
// signed integers (red, green, blue) per pixel and carries the errors to the next processed line.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/types.h"

namespace orv {

inline constexpr int kDiffuseFloydSteinberg = 3;
inline constexpr int kDiffuseBurkes = 4;

// What a quantiser chose for one colour: the target value and the colour that value stands for.
struct DiffusionChoice {
    int value;
    int r, g, b;
};

// The 1-bit quantiser: white above the brightness threshold, black otherwise; no palette.
struct QuantizeToOneBit {
    DiffusionChoice operator()(int r, int g, int b) const {
        return r + g + b > 382 ? DiffusionChoice{1, 255, 255, 255} : DiffusionChoice{0, 0, 0, 0};
    }
};

// The 5-5-5 quantiser: the packed value and the colour it unpacks to.
struct QuantizeTo15Bits {
    DiffusionChoice operator()(int r, int g, int b) const {
        return {(r >> 3) << 10 | (g >> 3) << 5 | (b >> 3), r & ~7, g & ~7, b & ~7};
    }
};

// The 5-6-5 quantiser: the packed value and the colour it unpacks to.
struct QuantizeTo16Bits {
    DiffusionChoice operator()(int r, int g, int b) const {
        return {(r >> 3) << 11 | (g >> 2) << 5 | (b >> 3), r & ~7, g & ~3, b & ~7};
    }
};

namespace diffusion_detail {

// One channel's part of a pixel: the error e of pixel x goes to the carry for pixel x + 1 and into
// the buffer of the next processed line; kept values are what earlier pixels left for later ones.
struct Channel {
    std::int32_t carry = 0;  // passed on to the next pixel of this line
    std::int32_t keptA = 0;  // Floyd-Steinberg: down-right of x - 1; Burkes: e8 of x - 1
    std::int32_t keptB = 0;  // Burkes: e16 of x - 1
    std::int32_t keptC = 0;  // Burkes: e16 of x - 2

    std::int32_t Accumulate(std::int32_t colour, const std::int32_t* buf) const {
        const std::int32_t v = colour + carry + *buf;
        // Mostly inside 0..255: a branch the processor predicts keeps the clamp off the path from
        // one pixel's error to the next pixel.
        if (__builtin_expect(static_cast<std::uint32_t>(v) > 255u, 0))
            return v < 0 ? 0 : 255;
        return v;
    }

    template <int Kernel>
    void Spread(std::int32_t e, std::int32_t* buf, int x) {
        if constexpr (Kernel == kDiffuseFloydSteinberg) {
            const std::int32_t h = e >> 1;
            const std::int32_t right = (7 * h) >> 3;
            const std::int32_t down = (5 * h) >> 3;
            carry = right;
            buf[0] = down + keptA;
            if (x > 0)
                buf[-3] += h - down;  // down-left
            keptA = h - right;        // down-right
        } else {
            const std::int32_t e4 = e >> 2;
            const std::int32_t e8 = e4 >> 1;
            const std::int32_t e16 = e8 >> 1;
            carry = e4 + keptA;
            buf[0] = e4 + keptA + keptC;
            if (x > 0)
                buf[-3] += e8;
            if (x > 1)
                buf[-6] += e16;
            keptA = e8;
            keptC = keptB;
            keptB = e16;
        }
    }
};

}  // namespace diffusion_detail

// Quantises one line with kernel Kernel (kDiffuseFloydSteinberg or kDiffuseBurkes), writing width
// values and updating errors (3 x width: red, green, blue per pixel). pixel(x) gives the colour of
// pixel x; quantize(r, g, b) takes the clamped channels and returns a DiffusionChoice. Carries and
// kept values start at 0 on every line; what would go past either end of the line is dropped.
template <int Kernel, class Pixels, class Quantize>
void DiffusePixels(const Pixels& pixel, int* values, int width, std::int32_t* errors,
                   const Quantize& quantize) {
    diffusion_detail::Channel red, green, blue;
    for (int x = 0; x < width; ++x) {
        const COLORREF c = pixel(x);
        std::int32_t* buf = errors + 3 * x;
        const std::int32_t r = red.Accumulate(static_cast<std::int32_t>(c & 0xFF), buf);
        const std::int32_t g = green.Accumulate(static_cast<std::int32_t>((c >> 8) & 0xFF), buf + 1);
        const std::int32_t b = blue.Accumulate(static_cast<std::int32_t>((c >> 16) & 0xFF), buf + 2);
        const DiffusionChoice chosen = quantize(r, g, b);
        values[x] = chosen.value;
        red.Spread<Kernel>(r - chosen.r, buf, x);
        green.Spread<Kernel>(g - chosen.g, buf + 1, x);
        blue.Spread<Kernel>(b - chosen.b, buf + 2, x);
    }
}

// DiffusePixels for a kernel known only at run time; other kernels produce nothing.
template <class Pixels, class Quantize>
void DiffusePixelsBy(int kernel, const Pixels& pixel, int* values, int width, std::int32_t* errors,
                     const Quantize& quantize) {
    if (kernel == kDiffuseFloydSteinberg)
        DiffusePixels<kDiffuseFloydSteinberg>(pixel, values, width, errors, quantize);
    else if (kernel == kDiffuseBurkes)
        DiffusePixels<kDiffuseBurkes>(pixel, values, width, errors, quantize);
}

// The same on a line of colours.
template <class Quantize>
void DiffuseLine(int kernel, const COLORREF* colours, int* values, int width, std::int32_t* errors,
                 const Quantize& quantize) {
    DiffusePixelsBy(
        kernel, [colours](int x) { return colours[x]; }, values, width, errors, quantize);
}

}  // namespace orv
