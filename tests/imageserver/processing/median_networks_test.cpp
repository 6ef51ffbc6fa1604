// The median networks on every input of zeros and ones: a network of compare-exchanges that
// orders all of those orders every input alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>

#include "imageserver/filter/median_networks.h"

namespace orv {
namespace {

TEST(MedianNetworks, ColumnSortSortsEveryInput) {
    for (int bits = 0; bits < 32; ++bits) {
        std::array<std::uint8_t, 5> wires;
        for (int k = 0; k < 5; ++k) wires[k] = (bits >> k) & 1;
        RunStage<kSortColumn>(wires.data());
        std::array<std::uint8_t, 5> sorted;
        for (int k = 0; k < 5; ++k) sorted[k] = wires[kSortColumn.outputs[k]];
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << bits;
    }
}

// Runs a stage on inputs a and b (wires a then b) and returns its outputs.
template <const auto& Stage, std::size_t N>
auto Outputs(const std::array<std::uint8_t, N>& a, const std::array<std::uint8_t, N>& b) {
    std::array<std::uint8_t, N * 2> wires;
    std::copy(a.begin(), a.end(), wires.begin());
    std::copy(b.begin(), b.end(), wires.begin() + N);
    RunStage<Stage>(wires.data());
    std::array<std::uint8_t, Stage.outputs.size()> out;
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = wires[Stage.outputs[k]];
    return out;
}

// Every window of five sorted columns of zeros and ones (ones at the bottom of each column).
TEST(MedianNetworks, StagesGiveEveryWindowsMedianOfSortedColumns) {
    std::array<int, 5> ones{};
    for (int window = 0; window < 6 * 6 * 6 * 6 * 6; ++window) {
        std::array<std::array<std::uint8_t, 5>, 5> columns;
        for (int c = 0, rest = window; c < 5; ++c, rest /= 6) {
            ones[c] = rest % 6;
            for (int k = 0; k < 5; ++k) columns[c][k] = k >= 5 - ones[c];
        }
        const auto left = Outputs<kMergeColumns>(columns[0], columns[1]);
        const auto right = Outputs<kMergeColumns>(columns[2], columns[3]);
        const auto middle = Outputs<kMiddleOfFourColumns>(left, right);
        std::array<std::uint8_t, 11> rest;
        std::copy(middle.begin(), middle.end(), rest.begin());
        std::copy(columns[4].begin(), columns[4].end(), rest.begin() + 6);
        RunStage<kMedianOfRest>(rest.data());
        const int total = std::accumulate(ones.begin(), ones.end(), 0);
        ASSERT_EQ(rest[kMedianOfRest.outputs[0]], total >= 13 ? 1 : 0) << window;
        ASSERT_TRUE(std::is_sorted(left.begin(), left.end()) && std::is_sorted(middle.begin(), middle.end()))
            << window;
    }
}

}  // namespace
}  // namespace orv
