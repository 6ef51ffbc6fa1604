// Productions with alternatives: the numbers and the pick as written in the manual, the choices of
// the depth-first rewriting against a rewriting generation by generation, the limit, and documents
// whose productions have one text each.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/lsystem_2d.h"
#include "engine/lsystem_3d.h"
#include "engine/production_alternatives.h"
#include "engine/variation_numbers.h"

namespace {

const double kPi = std::acos(-1.0);

struct Grammar {
    const char* name;
    std::string axiom, newF, newX, newY, newB;
};

const Grammar kBush{"bush", "F", "F[+F]F[-F]F | F[+F]F | F[-F]F", "", "", ""};
const Grammar kWeed{"weed", "X", "FF", "F[+X]F[-X]+X | 2:F[-X]F[+X]-X | 0.5 : F[+X][-X]F+X", "", ""};
// Choices met only through another letter (X), and a letter without choices among them (B).
const Grammar kMixed{"mixed", "B+Y", "F|FF", "XF", "[X]B|Y-B", "B+"};

bool Init2D(CLSystem2D& rules, const Grammar& g, std::uint32_t steps, std::uint32_t seed) {
    return rules.Init(g.axiom, g.newF, g.newX, g.newY, g.newB, 0.0, kPi / 2, steps, seed);
}

// The numbers as the manual defines them, written out: SplitMix64 from the state seed * 2^32 + g.
std::uint64_t ManualNumber(std::uint32_t seed, std::uint32_t generation, std::uint64_t k) {
    std::uint64_t z = ((static_cast<std::uint64_t>(seed) << 32) | generation) + k * 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// The pick as the manual defines it: t = floor(x * T / 2^64), the first i with t < W1 + ... + Wi.
std::size_t ManualPick(std::uint64_t x, const std::vector<std::uint64_t>& weights) {
    unsigned __int128 total = 0;
    for (std::uint64_t w : weights) total += w;
    const auto t = static_cast<std::uint64_t>((static_cast<unsigned __int128>(x) * total) >> 64);
    std::uint64_t end = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        end += weights[i];
        if (t < end)
            return i;
    }
    return weights.size();
}

TEST(VariationNumbers, SplitMix64) {
    // The published first outputs of SplitMix64 from the state 1234567.
    CVariationNumbers numbers(0, 1234567);
    for (std::uint64_t expected : {6457827717110365317u, 3203168211198807973u, 9817491932198370423u,
                                   4593380528125082431u, 16408922859458223821u})
        EXPECT_EQ(numbers.Next(), expected);
    CVariationNumbers seeded(0xFFFFFFFFu, 1000);
    for (std::uint64_t k = 1; k <= 3; ++k) EXPECT_EQ(seeded.Next(), ManualNumber(0xFFFFFFFFu, 1000, k));
}

TEST(WeightedPick, IsTheManualsMapping) {
    const std::vector<std::vector<std::uint64_t>> weightSets = {
        {1}, {1, 1}, {1000000, 2000000, 500000}, {1, 999999999999, 1}, std::vector<std::uint64_t>(255, 3)};
    for (const auto& weights : weightSets) {
        SCOPED_TRACE(weights.size());
        std::vector<CAlternative> alternatives;
        for (std::uint64_t w : weights) alternatives.push_back({"F", w});
        const CWeightedPick pick(alternatives);
        // Every boundary of the top byte, both numbers around each end of the alternatives, and others.
        std::vector<std::uint64_t> xs = {0, ~std::uint64_t{0}};
        for (std::uint64_t top = 1; top < 256; ++top) xs.insert(xs.end(), {(top << 56) - 1, top << 56});
        CVariationNumbers numbers(42, 1);
        for (int i = 0; i < 20000; ++i) xs.push_back(numbers.Next());
        for (std::uint64_t x : xs) ASSERT_EQ(pick.Pick(x), ManualPick(x, weights)) << x;
    }
}

TEST(WeightedPick, ChoicesFollowTheWeights) {
    const std::vector<std::uint64_t> weights = {1000000, 2000000, 500000, 3250000, 1};
    std::vector<CAlternative> alternatives;
    for (std::uint64_t w : weights) alternatives.push_back({"F", w});
    const CWeightedPick pick(alternatives);
    constexpr int kDraws = 200000;
    std::vector<int> counts(weights.size());
    CVariationNumbers numbers(2024, 3);
    for (int i = 0; i < kDraws; ++i) ++counts[pick.Pick(numbers.Next())];
    double total = 0;
    for (std::uint64_t w : weights) total += static_cast<double>(w);
    double chiSquare = 0;
    for (std::size_t i = 0; i + 1 < weights.size(); ++i) {
        const double expected = kDraws * static_cast<double>(weights[i]) / total;
        chiSquare += (counts[i] - expected) * (counts[i] - expected) / expected;
    }
    EXPECT_LT(chiSquare, 16.27);  // 3 degrees of freedom, p = 0.001
    EXPECT_LE(counts.back(), 2);  // a weight of a millionth among 6.75 million
}

// The rewriting generation by generation, each generation a string of its own: the definition the
// depth-first rewriting must give. Nothing when a generation outgrows `cap`.
std::optional<std::string> ParallelRewriting(const Grammar& g, std::uint32_t steps, std::uint32_t seed,
                                             std::size_t cap) {
    std::map<char, std::vector<CAlternative>> rules;
    for (const auto& [letter, text] :
         {std::pair{'F', &g.newF}, {'X', &g.newX}, {'Y', &g.newY}, {'B', &g.newB}})
        EXPECT_FALSE(ParseAlternatives(*text, rules[letter]));
    std::string current = g.axiom;
    for (std::uint32_t generation = 1; generation <= steps; ++generation) {
        std::string next;
        std::uint64_t drawn = 0;
        for (char c : current) {
            const auto rule = rules.find(c);
            if (rule == rules.end()) {
                next += c;
                continue;
            }
            const std::vector<CAlternative>& alternatives = rule->second;
            std::size_t chosen = 0;
            if (alternatives.size() > 1) {
                std::vector<std::uint64_t> weights;
                for (const CAlternative& a : alternatives) weights.push_back(a.weight);
                chosen = ManualPick(ManualNumber(seed, generation, ++drawn), weights);
            }
            next += alternatives[chosen].text;
        }
        if (next.size() > cap)
            return std::nullopt;
        current = std::move(next);
    }
    return current;
}

TEST(StochasticExpansion, IsTheRewritingGenerationByGeneration) {
    for (const Grammar* g : {&kBush, &kWeed, &kMixed}) {
        for (std::uint32_t seed : {0u, 1u, 77u, 0xFFFFFFFFu}) {
            for (std::uint32_t steps = 0; steps <= 7; ++steps) {
                SCOPED_TRACE(std::string(g->name) + " seed " + std::to_string(seed) + " at " +
                             std::to_string(steps));
                const std::optional<std::string> expected = ParallelRewriting(*g, steps, seed, 100000);
                if (!expected)
                    break;
                CLSystem2D rules;
                ASSERT_TRUE(Init2D(rules, *g, steps, seed));
                ASSERT_EQ(rules.GetCommands(), *expected);
            }
        }
    }
}

TEST(StochasticExpansion, SeedsChooseAndTheSameSeedRepeats) {
    CLSystem2D a, b, c;
    ASSERT_TRUE(Init2D(a, kWeed, 6, 5));
    ASSERT_TRUE(Init2D(b, kWeed, 6, 5));
    ASSERT_TRUE(Init2D(c, kWeed, 6, 6));
    EXPECT_EQ(a.GetCommands(), b.GetCommands());
    EXPECT_NE(a.GetCommands(), c.GetCommands());
    // The spatial rule set expands alike.
    CLSystem3D space;
    ASSERT_TRUE(space.Init(kWeed.axiom, kWeed.newF, kWeed.newX, kWeed.newY, kWeed.newB, 0.0, 1.0, 1.0, 6, 5));
    EXPECT_EQ(space.GetCommands(), a.GetCommands());
}

TEST(StochasticExpansion, TheLimitHoldsAsWithoutChoices) {
    // Every alternative doubles: 19 steps end exactly at the limit, 20 fail.
    const Grammar doubling{"doubling", "F", "FF|3:FF", "", "", ""};
    CLSystem2D rules;
    ASSERT_TRUE(Init2D(rules, doubling, 19, 9));
    EXPECT_EQ(rules.GetLength(), kMaxExpanded);
    EXPECT_FALSE(Init2D(rules, doubling, 20, 9));
    // A bush too big for the limit fails whatever the seed.
    for (std::uint32_t seed : {0u, 1u, 2u}) EXPECT_FALSE(Init2D(rules, kBush, 12, seed));
}

TEST(StochasticExpansion, OneTextPerLetterIsTheRewritingWithoutChoices) {
    const Grammar weighted{"weighted", "F++F++F", " 3 : F-F++F-F", "X", "", ""};
    const Grammar plain{"plain", "F++F++F", "F-F++F-F", "X", "", ""};
    for (std::uint32_t seed : {0u, 123u}) {
        CLSystem2D a, b;
        ASSERT_TRUE(Init2D(a, weighted, 3, seed));
        ASSERT_TRUE(Init2D(b, plain, 3, 0));
        EXPECT_EQ(a.GetCommands(), b.GetCommands());
    }
}

TEST(StochasticExpansion, AlternativesThatDoNotReadFailTheRuleSet) {
    for (const char* text : {"F|", "0:F|F", "x:F"}) {
        SCOPED_TRACE(text);
        CLSystem2D rules;
        EXPECT_FALSE(rules.Init("F", "F", "", "", text, 0.0, 1.0, 0));
        EXPECT_EQ(rules.GetLength(), 0u);
    }
}

}  // namespace
