// A production's alternatives: "F[+F]F | 2:F[-F]F | F" rewrites its letter by one of three texts,
// chosen by weight (2 for the second, 1 where no weight stands). "|", ":", digits and blanks are
// outside the turtles' commands, so a text without "|" or ":" is one alternative, taken as it stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxAlternatives = 255;
// Weights are read as whole millionths: "2.5" is 2,500,000.
inline constexpr std::uint64_t kWeightUnit = 1000000;
inline constexpr std::uint64_t kMaxWeight = 1000000 * kWeightUnit;
inline constexpr int kWeightDecimals = 6;

struct CAlternative {
    std::string_view text;  // inside the production's text
    std::uint64_t weight;   // millionths, 1 to kMaxWeight
};

enum class ProductionFault {
    kNothingBeforeBar,     // "|F": no alternative before the first "|"
    kNothingAfterBar,      // "F|": none after the last
    kEmptyAlternative,     // "F||F", "2:": an alternative without text
    kWeightNotNumber,      // "x:F"
    kWeightNotPositive,    // "0:F", "-1:F"
    kWeightTooLarge,       // over 1000000
    kWeightTooPrecise,     // more than six decimals
    kTooManyAlternatives,  // more than kMaxAlternatives
};

struct CProductionProblem {
    ProductionFault fault;
    std::size_t alternative;  // counted from 1
    std::size_t column;       // the character the fault is at, counted from 1
    std::string_view weight;  // the weight's text, for the faults of a weight
};

// Whether the text is written with alternatives or weights.
bool UsesAlternatives(std::string_view text);

// Splits the text into its alternatives: blanks around "|" and ":" are dropped, the weight is read.
// Nothing when it succeeds; otherwise the first fault, and `alternatives` holds nothing useful.
std::optional<CProductionProblem> ParseAlternatives(std::string_view text,
                                                    std::vector<CAlternative>& alternatives);
