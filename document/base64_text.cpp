#include "document/base64_text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The two characters of every twelve bits.
constexpr std::array<char, 2 * 4096> kPairs = [] {
    std::array<char, 2 * 4096> pairs{};
    for (int v = 0; v < 4096; ++v) {
        pairs[2 * v] = kAlphabet[v >> 6];
        pairs[2 * v + 1] = kAlphabet[v & 63];
    }
    return pairs;
}();

// Four characters of three bytes, the first most significant.
inline void EncodeGroup(std::uint32_t group, char* out) {
    std::memcpy(out, &kPairs[2 * (group >> 12)], 2);
    std::memcpy(out + 2, &kPairs[2 * (group & 0xFFF)], 2);
}

}  // namespace

void EncodeBase64(const unsigned char* bytes, std::size_t size, char* out) {
    std::size_t i = 0;
    // Six bytes at a time from one load of eight, while eight remain to be read.
    for (; i + 8 <= size; i += 6, out += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        word = __builtin_bswap64(word);
        EncodeGroup(static_cast<std::uint32_t>(word >> 40), out);
        EncodeGroup(static_cast<std::uint32_t>(word >> 16) & 0xFFFFFF, out + 4);
    }
    for (; i + 3 <= size; i += 3, out += 4)
        EncodeGroup((std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2], out);
    if (i < size) {
        const std::uint32_t second = i + 1 < size ? bytes[i + 1] : 0;
        EncodeGroup((std::uint32_t{bytes[i]} << 16) | (second << 8), out);
        out[3] = '=';
        if (i + 1 == size)
            out[2] = '=';
    }
}
