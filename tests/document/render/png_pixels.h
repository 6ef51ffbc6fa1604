// Pictures read back for comparison: rows top to bottom of red-green-blue bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    std::array<std::uint8_t, 3> At(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    friend bool operator==(const Pixels&, const Pixels&) = default;
};

// An 8-bit RGB or a paletted PNG file decoded; empty pixels for anything else.
Pixels DecodePng(const std::string& file);
// As DecodePng, and also an 8-bit RGBA PNG file whose every pixel is opaque, without its alpha; empty
// pixels for anything else.
Pixels DecodeOpaquePng(const std::string& file);
