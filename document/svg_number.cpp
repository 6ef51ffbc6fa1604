/*
 * Rounds pixel values to whole hundredths and spells those without needless characters.
 */
#include "document/svg_number.h"

#include <cmath>

std::int64_t ToHundredths(double value) {
    // Halves go up, also below zero: 0.125 gives 13, -0.125 gives -12.
    return static_cast<std::int64_t>(std::floor(value * 100.0 + 0.5));
}

void AppendHundredths(std::string& out, std::int64_t hundredths) {
    if (hundredths < 0)
        out += '-';
    // Negating as unsigned keeps even the lowest 64-bit value from overflowing.
    const std::uint64_t magnitude =
        hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : static_cast<std::uint64_t>(hundredths);
    const std::uint64_t whole = magnitude / 100, fraction = magnitude % 100;
    if (whole != 0 || fraction == 0)
        out += std::to_string(whole);
    if (fraction != 0) {
        out += '.';
        out += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            out += static_cast<char>('0' + fraction % 10);
    }
}
