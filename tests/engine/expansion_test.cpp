// Expansion of the rule set: classic figures at the limit, the limit itself, literals, and the
// rewriting compared with a plain letter-by-letter rewriting at and around the limit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/lsystem_2d.h"
#include "engine/lsystem_3d.h"

namespace {

const double kPi = std::acos(-1.0);

// Only F, X, Y and B are rewritten; every other character is copied. An empty replacement removes
// its letter instead of keeping it.
struct Grammar {
    const char* name;
    std::string axiom, newF, newX, newY, newB;
};

const Grammar kSnowflake{"snowflake", "F++F++F", "F-F++F+F", "", "", ""};
const Grammar kDoubling{"doubling", "F", "FF", "", "", ""};
const Grammar kDragon{"dragon", "FX", "F", "X+YF+", "-FX-Y", ""};
const Grammar kGasket{"gasket", "YF", "F", "YF+XF+Y", "XF-YF-X", ""};
// B stands for itself here, so the reference rewrites it like any other production although the
// result does not change.
const Grammar kPlant{"plant", "X", "FF", "F+[[X]-X]-F[-FX]+X", "", "B"};

// The rewriting written out call by call: every letter rewritten anew, the limit tested on entry.
class CReferenceExpansion {
  public:
    // The grammar is held by reference and has to outlive this object.
    explicit CReferenceExpansion(const Grammar& g, std::uint32_t steps) : m_g(g), m_steps(steps) {}

    bool Run() { return Expand(m_g.axiom); }
    std::string out;

  private:
    bool Expand(const std::string& source) {
        // The length is tested on entry only, not after appending, so the output can pass the
        // limit by the text appended last. The length at a failure depends on this order of test
        // and append.
        if (out.size() >= kMaxExpanded)
            return false;
        // At full depth the text is appended as it stands; with 0 steps that is the axiom itself.
        if (m_depth == m_steps) {
            out += source;
            return true;
        }
        // The depth is not lowered again after a failure, and the output is not cleared, so one
        // object serves one Run.
        ++m_depth;
        for (char c : source) {
            const std::string* production = c == 'F'   ? &m_g.newF
                                            : c == 'X' ? &m_g.newX
                                            : c == 'Y' ? &m_g.newY
                                            : c == 'B' ? &m_g.newB
                                                       : nullptr;
            // The test is for a null pointer, not for an empty string: a letter with an empty
            // production still goes through Expand, including its limit test, and adds nothing.
            if (production == nullptr)
                out += c;
            else if (!Expand(*production))
                return false;
        }
        --m_depth;
        return true;
    }

    const Grammar& m_g;
    std::uint32_t m_steps;
    std::uint32_t m_depth = 0;
};

bool Init2D(CLSystem2D& rules, const Grammar& g, std::uint32_t steps) {
    return rules.Init(g.axiom, g.newF, g.newX, g.newY, g.newB, 0.0, kPi / 2, steps);
}

TEST(Expansion, ClassicFiguresReachLimitExactlyAndFailOneLater) {
    struct Case {
        const Grammar& grammar;
        std::uint32_t lastSteps;
        std::uint32_t length;
    };
    // The lengths follow from the rules: doubling gives 2^19 = 524288, the dragon 2^(17+2) - 2 =
    // 524286 and the gasket 3^11 - 1 = 177146.
    const Case cases[] = {{kDoubling, 19, 524288}, {kDragon, 17, 524286}, {kGasket, 10, 177146}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grammar.name);
        CLSystem2D rules;
        ASSERT_TRUE(Init2D(rules, c.grammar, c.lastSteps));
        EXPECT_EQ(rules.GetLength(), c.length);
        // One more step would give doubling 1048576 letters, so it must be refused.
        EXPECT_FALSE(Init2D(rules, c.grammar, c.lastSteps + 1));
    }
}

TEST(Expansion, FirstStepOfTheSnowflake) {
    CLSystem2D rules;
    ASSERT_TRUE(Init2D(rules, kSnowflake, 1));
    // Each of the three F becomes eight characters and the four signs stay, so 3 * 8 + 4 = 28.
    EXPECT_EQ(rules.GetCommands(), "F-F++F+F++F-F++F+F++F-F++F+F");
    EXPECT_EQ(rules.GetLength(), 28u);
}

TEST(Expansion, LiteralsAndEmptyProductions) {
    struct Case {
        Grammar grammar;
        std::uint32_t steps;
        std::string expected;
    };
    // Rewriting goes on only while letters with productions remain: "ab" is reached after one
    // step, and the other four change nothing. The last case shows that an unmatched bracket is no
    // error at this stage; it is copied like a digit or a blank.
    const Case cases[] = {
        {{"zero steps keep the axiom", "FXYB+f", "FF", "X", "Y", "B"}, 0, "FXYB+f"},
        {{"lower case is copied", "fxybF", "fF", "", "", ""}, 2, "fxybffF"},
        {{"an empty production disappears", "X+F+X", "F", "", "", ""}, 3, "+F+"},
        {{"no letters end the branch", "F", "ab", "", "", ""}, 5, "ab"},
        {{"digits, blanks and signs", "F 9]", "[F]", "", "", ""}, 2, "[[F]] 9]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grammar.name);
        CLSystem2D rules;
        ASSERT_TRUE(Init2D(rules, c.grammar, c.steps));
        EXPECT_EQ(rules.GetCommands(), c.expected);
    }
}

TEST(Expansion, MatchesLetterByLetterRewritingAroundTheLimit) {
    for (const Grammar* g : {&kSnowflake, &kDoubling, &kDragon, &kGasket, &kPlant}) {
        for (std::uint32_t steps = 0; steps <= 20; ++steps) {
            SCOPED_TRACE(std::string(g->name) + " at " + std::to_string(steps));
            CReferenceExpansion reference(*g, steps);
            const bool expected = reference.Run();
            CLSystem2D rules;
            ASSERT_EQ(Init2D(rules, *g, steps), expected);
            // On success the whole text is compared. On failure the lengths must agree, which
            // shows that both stop at the same point of the rewriting.
            if (expected)
                ASSERT_EQ(rules.GetCommands(), reference.out);
            else
                ASSERT_EQ(rules.GetLength(), reference.out.size());
            // A grammar that has passed the limit is not tried with more steps.
            if (!expected)
                break;
        }
    }
}

TEST(Expansion, GenerationsAreBounded) {
    // This grammar stays one letter long, so the length limit cannot stop it, and only the bound
    // on generations can.
    const Grammar identity{"identity", "F", "F", "", "", ""};
    CLSystem2D rules;
    EXPECT_TRUE(Init2D(rules, identity, kMaxGenerations));
    EXPECT_EQ(rules.GetCommands(), "F");
    EXPECT_FALSE(Init2D(rules, identity, kMaxGenerations + 1));
    // The largest unsigned value would wrap to 0 if the check added one to it first.
    EXPECT_FALSE(Init2D(rules, identity, 0xFFFFFFFFu));
    // The "F" of the successful call before is gone: a refused Init leaves an empty command
    // string.
    EXPECT_EQ(rules.GetLength(), 0u);
}

TEST(Expansion, ANewAxiomMayComeFromTheOldCommandString) {
    CLSystem2D rules;
    ASSERT_TRUE(Init2D(rules, kSnowflake, 1));
    // The axiom may be the very string that Init is about to rebuild, so it has to be read before
    // the old commands are cleared. The twelve F double and the signs stay.
    ASSERT_TRUE(rules.Init(rules.GetCommands(), "FF", "", "", "", 0.0, 1.0, 1));
    EXPECT_EQ(rules.GetCommands(), "FF-FF++FF+FF++FF-FF++FF+FF++FF-FF++FF+FF");
}

TEST(Expansion, AnglesThatAreNotNumbersAreRefused) {
    const double inf = INFINITY;
    CLSystem2D plane;
    // The start angle, the turn and the bend are each tried with a value that is not finite. The
    // last Init, with finite angles, shows that the refusal comes from the angle alone.
    EXPECT_FALSE(plane.Init("F", "F", "", "", "", 0.0, inf, 1));
    EXPECT_FALSE(plane.Init("F", "F", "", "", "", NAN, 1.0, 1));
    CLSystem3D space;
    EXPECT_FALSE(space.Init("F", "F", "", "", "", 0.0, 1.0, -inf, 1));
    EXPECT_TRUE(space.Init("F", "FF", "", "", "", 0.0, 1.0, 1.0, 2));
    EXPECT_EQ(space.GetCommands(), "FFFF");
}

}  // namespace
