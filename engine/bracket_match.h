// Finding the character that closes a bracket group.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr std::size_t kNoMatch = std::string_view::npos;

// The index of the `close` that brings the nesting level, 1 at `start`, to zero; kNoMatch when the
// text ends first or `start` lies at or beyond its end.
std::size_t FindMatchingBracket(char open, char close, std::string_view text, std::size_t start);
