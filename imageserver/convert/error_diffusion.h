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

// Quantises one line with kernel Kernel (kDiffuseFloydSteinberg or kDiffuseBurkes), writing width
// values and updating errors (3 x width). quantize(r, g, b) takes the clamped channels and returns a
// DiffusionChoice.
template <int Kernel, class Quantize>
void DiffuseLineWith(const COLORREF* colours, int* values, int width, std::int32_t* errors,
                     const Quantize& quantize) {
    std::int32_t carry[3] = {0, 0, 0};  // passed on to the next pixel of this line
    std::int32_t keptA[3] = {0, 0, 0};  // Floyd-Steinberg: down-right of x - 1; Burkes: e8 of x - 1
    std::int32_t keptB[3] = {0, 0, 0};  // Burkes: e16 of x - 1
    std::int32_t keptC[3] = {0, 0, 0};  // Burkes: e16 of x - 2
    for (int x = 0; x < width; ++x) {
        const COLORREF c = colours[x];
        std::int32_t* buf = errors + 3 * x;
        const std::int32_t acc[3] = {
            std::clamp<std::int32_t>(static_cast<std::int32_t>(c & 0xFF) + carry[0] + buf[0], 0, 255),
            std::clamp<std::int32_t>(static_cast<std::int32_t>((c >> 8) & 0xFF) + carry[1] + buf[1], 0, 255),
            std::clamp<std::int32_t>(static_cast<std::int32_t>((c >> 16) & 0xFF) + carry[2] + buf[2], 0,
                                     255)};
        const DiffusionChoice chosen = quantize(acc[0], acc[1], acc[2]);
        values[x] = chosen.value;
        const std::int32_t e[3] = {acc[0] - chosen.r, acc[1] - chosen.g, acc[2] - chosen.b};
        for (int k = 0; k < 3; ++k) {
            if constexpr (Kernel == kDiffuseFloydSteinberg) {
                const std::int32_t h = e[k] >> 1;
                const std::int32_t right = (7 * h) >> 3;
                const std::int32_t down = (5 * h) >> 3;
                carry[k] = right;
                buf[k] = down + keptA[k];
                if (x > 0)
                    buf[k - 3] += h - down;  // down-left
                keptA[k] = h - right;        // down-right
            } else {
                const std::int32_t e4 = e[k] >> 2;
                const std::int32_t e8 = e4 >> 1;
                const std::int32_t e16 = e8 >> 1;
                carry[k] = e4 + keptA[k];
                buf[k] = e4 + keptA[k] + keptC[k];
                if (x > 0)
                    buf[k - 3] += e8;
                if (x > 1)
                    buf[k - 6] += e16;
                keptA[k] = e8;
                keptC[k] = keptB[k];
                keptB[k] = e16;
            }
        }
    }
}

// DiffuseLineWith for a kernel known only at run time; other kernels produce nothing.
template <class Quantize>
void DiffuseLine(int kernel, const COLORREF* colours, int* values, int width, std::int32_t* errors,
                 const Quantize& quantize) {
    if (kernel == kDiffuseFloydSteinberg)
        DiffuseLineWith<kDiffuseFloydSteinberg>(colours, values, width, errors, quantize);
    else if (kernel == kDiffuseBurkes)
        DiffuseLineWith<kDiffuseBurkes>(colours, values, width, errors, quantize);
}

}  // namespace orv
