#include "engine/bracket_match.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;

// How many of the eight bytes of `word` equal the byte repeated in `pattern`.
int CountBytes(std::uint64_t word, std::uint64_t pattern) {
    const std::uint64_t v = word ^ pattern;                                 // zero bytes where they are equal
    const std::uint64_t marks = ~(((v & kLow7) + kLow7) | v | kLow7) >> 7;  // 1 in each such byte
    return static_cast<int>((marks * kEveryByte) >> 56);                    // their sum, in the top byte
}

}  // namespace

std::size_t FindMatchingBracket(char open, char close, std::string_view text, std::size_t start) {
    const std::uint64_t opens = kEveryByte * static_cast<unsigned char>(open);
    const std::uint64_t closes = kEveryByte * static_cast<unsigned char>(close);
    const std::size_t n = text.size();
    std::ptrdiff_t level = 1;
    std::size_t i = start;
    while (i < n) {
        // Eight characters at a time while the level cannot reach zero inside them.
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, text.data() + i, sizeof word);
            const int closing = CountBytes(word, closes);
            if (level - closing <= 0)
                break;
            level += CountBytes(word, opens) - closing;
            i += 8;
        }
        // Where it might, character by character.
        for (const std::size_t end = std::min(n, i + 8); i < end; ++i) {
            if (text[i] == open) {
                ++level;
            } else if (text[i] == close) {
                if (--level == 0)
                    return i;
            }
        }
    }
    return kNoMatch;
}
