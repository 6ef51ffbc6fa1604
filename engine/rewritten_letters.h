// The letters the rule sets rewrite: F, X, Y and B, indexed in that order.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kLetterCount = 4;
inline constexpr int kNoLetter = -1;

namespace rewritten_letters_detail {
constexpr std::array<std::int8_t, 256> MakeLetterTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = kNoLetter;
    table['F'] = 0;
    table['X'] = 1;
    table['Y'] = 2;
    table['B'] = 3;
    return table;
}
inline constexpr std::array<std::int8_t, 256> kLetterIndex = MakeLetterTable();
}  // namespace rewritten_letters_detail

// Index of a rewritten letter, or kNoLetter for a byte that is copied as it stands.
inline int LetterIndex(char c) {
    return rewritten_letters_detail::kLetterIndex[static_cast<unsigned char>(c)];
}
