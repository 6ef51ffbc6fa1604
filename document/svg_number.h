// Numbers of an SVG file kept to a hundredth of a pixel, with as few characters as that allows.
#pragma once

#include <cstdint>
#include <string>

// The largest distance from the image, in pixels, that an SVG coordinate may have; a line reaching
// further is cut there, so every coordinate counted in hundredths fits a 64-bit integer.
inline constexpr double kSvgReach = 2147483648.0;

// A value inside ±kSvgReach as a whole number of hundredths, rounded to the nearest.
std::int64_t ToHundredths(double value);

// Appends a number of hundredths as the shortest decimal text: 150 → "1.5", -25 → "-.25", 0 → "0".
void AppendHundredths(std::string& out, std::int64_t hundredths);
