// The compare-exchange networks of the 5 x 5 median, in stages that neighbouring windows share:
// sort each column of five; merge each column with its right-hand neighbour; of two such merged
// pairs (four columns) keep the 7th to 12th smallest of twenty; the median of the window is then
// the 6th smallest of those six and the window's fifth column. (The 13th of 25 has at most five of
// the fifth column below it, so at least seven of the twenty; and at most twelve of the twenty.)
// The merges are odd-even merges with every exchange removed that never swaps on sorted inputs
// or cannot reach a wanted output; the tests check the stages on every input of zeros and ones.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace orv {

template <std::size_t Wires, std::size_t Exchanges, std::size_t Outputs>
struct MedianStage {
    // Each puts the smaller of its two wires into the first.
    std::array<std::pair<std::uint8_t, std::uint8_t>, Exchanges> exchanges;
    // The wires holding the results, smallest first.
    std::array<std::uint8_t, Outputs> outputs;
};

// clang-format off
// Five unsorted values, sorted.
inline constexpr MedianStage<5, 9, 5> kSortColumn{
    {{{0, 1}, {3, 4}, {2, 4}, {2, 3}, {0, 3}, {0, 2}, {1, 4}, {1, 3}, {1, 2}}},
    {0, 1, 2, 3, 4}};

// Two sorted columns (wires 0-4 and 5-9), merged.
inline constexpr MedianStage<10, 13, 10> kMergeColumns{
    {{{0, 5}, {4, 9}, {4, 5}, {2, 7}, {2, 4}, {7, 5}, {1, 6}, {3, 8}, {3, 6}, {1, 2}, {3, 4}, {6, 7}, {8, 5}}},
    {0, 1, 2, 3, 4, 6, 7, 8, 5, 9}};

// Two merged pairs (wires 0-9 and 10-19): the 7th to 12th smallest of the twenty.
inline constexpr MedianStage<20, 25, 6> kMiddleOfFourColumns{
    {{{0, 10}, {8, 18}, {8, 10}, {4, 14}, {4, 8}, {14, 10}, {2, 12}, {6, 16}, {6, 12},
      {6, 8}, {12, 14}, {1, 11}, {9, 19}, {9, 11}, {5, 15}, {5, 9}, {15, 11}, {3, 13},
      {7, 17}, {7, 13}, {7, 9}, {13, 15}, {7, 8}, {9, 12}, {13, 14}}},
    {7, 8, 9, 12, 13, 14}};

// Those six (wires 0-5) and the fifth sorted column (wires 6-10): the 6th smallest of the eleven.
inline constexpr MedianStage<11, 10, 1> kMedianOfRest{
    {{{0, 6}, {4, 10}, {4, 6}, {2, 8}, {8, 6}, {1, 7}, {5, 7}, {3, 9}, {3, 5}, {5, 8}}},
    {5}};

// clang-format on

inline void MinMax(std::uint8_t& a, std::uint8_t& b) {
    const std::uint8_t lo = a < b ? a : b, hi = a < b ? b : a;
    a = lo;
    b = hi;
}

// Runs the stage's exchanges over wires, unrolled so that every wire can live in a register.
template <const auto& Stage>
inline void RunStage(std::uint8_t* wires) {
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (MinMax(wires[Stage.exchanges[I].first], wires[Stage.exchanges[I].second]), ...);
    }
    (std::make_index_sequence<Stage.exchanges.size()>{});
}

}  // namespace orv
