// Reading a production's alternatives: texts and weights, blanks around "|" and ":", and every fault
// with the alternative and the character it is at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/production_alternatives.h"

namespace {

// Parses production texts and compares either the alternatives obtained or the problem reported.
// The successful cases go through a helper that turns the parser's output into comparable values,
// while the fault cases call the parser directly and look into the problem it returns. An empty
// result from the parser means success, so the tests expect false where a text should read.
struct Read {
    std::string text;
    std::uint64_t weight;
    friend bool operator==(const Read&, const Read&) = default;
};

std::vector<Read> Alternatives(const std::string& text) {
    std::vector<CAlternative> alternatives;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value; after a failure the comparison in the caller still runs.
    EXPECT_FALSE(ParseAlternatives(text, alternatives)) << text;
    std::vector<Read> read;
    for (const CAlternative& a : alternatives) read.push_back({std::string(a.text), a.weight});
    return read;
}

TEST(ProductionAlternatives, TextsAndWeights) {
    // Weights are whole numbers of millionths: "0.000001" reads as 1, "2.5" as 2500000, and a
    // missing weight counts as one whole unit.
    constexpr std::uint64_t one = kWeightUnit;
    struct Case {
        std::string text;
        std::vector<Read> expected;
    };
    const Case cases[] = {
        {"F[+F]F", {{"F[+F]F", one}}},
        {"", {{"", one}}},
        {" F 9", {{" F 9", one}}},  // no "|" or ":": taken as it stands, blanks and digits included
        {"F[+F]F | 2:F[-F]F | F", {{"F[+F]F", one}, {"F[-F]F", 2 * one}, {"F", one}}},
        {" 2.5 : FF |\t.25:F ", {{"FF", 2500000}, {"F", 250000}}},
        {"0.000001:F|1000000:X|3.:Y", {{"F", 1}, {"X", 1000000 * one}, {"Y", 3 * one}}},
        {"7:F", {{"F", 7 * one}}},
        {"F F|X", {{"F F", one}, {"X", one}}},  // blanks inside an alternative stay
        {"007.500000:F|F", {{"F", 7500000}, {"F", one}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Alternatives(c.text), c.expected);
    }
}

TEST(ProductionAlternatives, FaultsNameTheAlternativeAndTheCharacter) {
    using F = ProductionFault;
    struct Case {
        std::string text;
        ProductionFault fault;
        std::size_t alternative;
        // Counted from 1 over the whole text, not within the alternative: in "F| 3 : |X" the
        // weight 3 is at column 4.
        std::size_t column;
        // The weight as written, without the blanks around it; empty for faults that don't concern
        // a weight, and for ":X", where none is written.
        std::string weight;
    };
    const Case cases[] = {
        {"|", F::kNothingBeforeBar, 1, 1, ""},
        {" |F", F::kNothingBeforeBar, 1, 2, ""},
        {"F|", F::kNothingAfterBar, 2, 2, ""},
        {"F|X| ", F::kNothingAfterBar, 3, 4, ""},
        {"F||X", F::kEmptyAlternative, 2, 3, ""},
        {"F| |X", F::kEmptyAlternative, 2, 3, ""},
        {"2:", F::kEmptyAlternative, 1, 1, ""},
        {"F| 3 : |X", F::kEmptyAlternative, 2, 4, ""},
        {"F|x:X", F::kWeightNotNumber, 2, 3, "x"},
        {":X", F::kWeightNotNumber, 1, 1, ""},
        {"F|1.2.3:X", F::kWeightNotNumber, 2, 3, "1.2.3"},
        {"F|1 2:X", F::kWeightNotNumber, 2, 3, "1 2"},
        {"F|.:X", F::kWeightNotNumber, 2, 3, "."},
        {"F|+2:X", F::kWeightNotNumber, 2, 3, "+2"},
        {"0:F|X", F::kWeightNotPositive, 1, 1, "0"},
        {"F| 0.000000:X", F::kWeightNotPositive, 2, 4, "0.000000"},
        {"F|-1:X", F::kWeightNotPositive, 2, 3, "-1"},
        {"F|1000000.000001:X", F::kWeightTooLarge, 2, 3, "1000000.000001"},
        {"F|99999999999999999999999:X", F::kWeightTooLarge, 2, 3, "99999999999999999999999"},
        {"F|0.0000001:X", F::kWeightTooPrecise, 2, 3, "0.0000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<CAlternative> alternatives;
        const std::optional<CProductionProblem> problem = ParseAlternatives(c.text, alternatives);
        // Must be fatal, since the lines below dereference the problem.
        ASSERT_TRUE(problem);
        EXPECT_EQ(problem->fault, c.fault);
        EXPECT_EQ(problem->alternative, c.alternative);
        EXPECT_EQ(problem->column, c.column);
        EXPECT_EQ(std::string(problem->weight), c.weight);
    }
}

TEST(ProductionAlternatives, AtMost255) {
    std::string text = "F";
    // Adds 254 alternatives to the first, which makes exactly the 255 allowed.
    for (int i = 1; i < 255; ++i) text += "|F";
    std::vector<CAlternative> alternatives;
    EXPECT_FALSE(ParseAlternatives(text, alternatives));
    EXPECT_EQ(alternatives.size(), 255u);
    text += " | X";
    const std::optional<CProductionProblem> problem = ParseAlternatives(text, alternatives);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->fault, ProductionFault::kTooManyAlternatives);
    EXPECT_EQ(problem->alternative, 256u);
    // The text has 1 + 2 * 254 + 4 = 513 characters and X is the last, so its column, counted from
    // 1, equals the size.
    EXPECT_EQ(problem->column, text.size());  // where the 256th begins
}

}  // namespace
