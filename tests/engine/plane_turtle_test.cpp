// The measuring plane turtle: boxes, bracket handling, counting and stopping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/bracket_match.h"
#include "engine/lsystem_2d.h"
#include "tests/engine/fake_image.h"

namespace {

const double kPi = std::acos(-1.0);

// Zero rewriting steps leave the axiom as it is, so the text itself becomes the command string.
// Note that Init takes the start angle before the turn, the reverse of the order here.
CLSystem2D Commands(const std::string& text, double turn = kPi / 2, double start = 0.0) {
    CLSystem2D rules;
    EXPECT_TRUE(rules.Init(text, "", "", "", "", start, turn, 0));
    return rules;
}

TEST(PlaneTurtle, MeasuresBoxesAndCountsCommands) {
    // Height of the triangle with side 1 that F++F++F walks: two turns of 60 degrees clockwise
    // lead from (1, 0) to (0.5, -h), and the last F returns to the origin.
    const double h = std::sin(kPi / 3);
    struct Case {
        const char* text;
        double turn, start;
        bool ok;
        Box2 box;
        std::int32_t count;
    };
    // A group counts as one command on top of its contents, once it has been walked: [F]F gives F,
    // the group and F, so 3. A command that fails is not counted, which leaves F[+F]F< at 5.
    const Case cases[] = {
        {"", kPi / 2, 0, true, {0, 0, 0, 0}, 0},
        {"F++F++F", kPi / 3, 0, true, {0, -h, 1, 0}, 7},
        {"F+F", kPi / 2, 0, true, {0, -1, 1, 0}, 3},      // `+` turns clockwise here
        {"F", kPi / 2, kPi / 2, true, {0, -1, 0, 0}, 1},  // so does a positive start angle
        {"FBB", kPi / 2, 0, true, {0, 0, 1, 0}, 3},       // B moves are not measured
        {"BBF", kPi / 2, 0, true, {0, 0, 3, 0}, 3},       // but they move
        {"XY", kPi / 2, 0, true, {0, 0, 0, 0}, 2},        // counted, nothing else
        {"[F]F", kPi / 2, 0, true, {0, 0, 1, 0}, 3},      // the second F starts at the origin again
        {"[+F][-F]", kPi / 2, 0, true, {0, -1, 0, 1}, 6},
        {"F]F", kPi / 2, 0, false, {0, 0, 1, 0}, 1},  // fails at the ]
        {"F[F", kPi / 2, 0, false, {0, 0, 1, 0}, 1},  // fails before walking the group
        {"F[F[F]", kPi / 2, 0, false, {0, 0, 1, 0}, 1},
        {"F[+F]F<", kPi / 2, 0, false, {0, -1, 2, 0}, 5},  // < is no plane command
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CLSystem2D rules = Commands(c.text, c.turn, c.start);
        CCountingCheckpoint task;
        Box2 box;
        EXPECT_EQ(rules.Measure(&box, task), c.ok);
        // The box is checked for failing texts as well, since it must hold what was walked before
        // the failure. The tolerance absorbs the rounding in the sine and cosine of the turn.
        EXPECT_NEAR(box.minX, c.box.minX, 1e-12);
        EXPECT_NEAR(box.minY, c.box.minY, 1e-12);
        EXPECT_NEAR(box.maxX, c.box.maxX, 1e-12);
        EXPECT_NEAR(box.maxY, c.box.maxY, 1e-12);
        EXPECT_EQ(rules.GetCount(), c.count);
        // One checkpoint per counted command, and the last one carries the final count.
        EXPECT_EQ(task.calls, c.count);
        EXPECT_EQ(task.last, c.count);
    }
}

TEST(PlaneTurtle, CountIsLengthLessClosingBrackets) {
    CLSystem2D rules;
    ASSERT_TRUE(rules.Init("X", "FF", "F+[[X]-X]-F[-FX]+X", "", "", 0.0, kPi / 8, 5));
    CCountingCheckpoint task;
    Box2 box;
    ASSERT_TRUE(rules.Measure(&box, task));
    const std::string& text = rules.GetCommands();
    const auto closing = std::count(text.begin(), text.end(), ']');
    // A bracket pair adds one to the count but two characters to the text, so taking off the
    // closing brackets makes the two agree.
    EXPECT_EQ(rules.GetCount(), static_cast<std::int32_t>(text.size() - closing));
    EXPECT_EQ(task.calls, rules.GetCount());
}

TEST(PlaneTurtle, StopsWhenTheBuildAsks) {
    CLSystem2D rules = Commands("FFF[F]F");
    CCountingCheckpoint task(2);
    Box2 box;
    EXPECT_FALSE(rules.Measure(&box, task));
    EXPECT_EQ(task.calls, 2);
    // The command at which the build stops has already been carried out, so both of the first two
    // F are in the box.
    EXPECT_EQ(box.maxX, 2.0);
    EXPECT_FALSE(rules.Measure(nullptr, task));
}

TEST(PlaneTurtle, DeepNestingNeitherOverflowsNorFailsWrongly) {
    // Deep enough that a function call per bracket level could exhaust the stack. Each of the
    // 200000 groups counts once and the F inside them once, which makes 200001.
    const std::size_t levels = 200000;
    CLSystem2D nested = Commands(std::string(levels, '[') + "F" + std::string(levels, ']'));
    CCountingCheckpoint task;
    Box2 box;
    EXPECT_TRUE(nested.Measure(&box, task));
    EXPECT_EQ(nested.GetCount(), static_cast<std::int32_t>(levels + 1));
    EXPECT_EQ(box.maxX, 1.0);

    CLSystem2D unmatched = Commands("F" + std::string(levels, '[') + "F");
    EXPECT_FALSE(unmatched.Measure(&box, task));
    // The first [ has no partner and is rejected before anything inside it is walked, so just the
    // leading F is counted.
    EXPECT_EQ(unmatched.GetCount(), 1);
}

TEST(FindMatchingBracket, AgreesWithACharacterByCharacterSearch) {
    // Bracket-heavy texts of every length up to a few words, from every start.
    std::uint32_t seed = 12345;
    // The generator starts from a fixed seed and wraps in unsigned arithmetic, so every run tests
    // the same texts. The lengths go from 0 to 39, ten times over.
    for (int round = 0; round < 400; ++round) {
        std::string text(static_cast<std::size_t>(round % 40), 'F');
        for (char& c : text) {
            seed = seed * 1664525u + 1013904223u;
            // The top byte picks one of seven characters, two of them [ and three ], so groups
            // often close and some searches run out of text.
            c = "[[]]]F+"[(seed >> 24) % 7];
        }
        // Starts at the end of the text and one beyond it are included: both must give kNoMatch
        // without reading outside the text.
        for (std::size_t start = 0; start <= text.size() + 1; ++start) {
            std::size_t expected = kNoMatch;
            // The search begins just after an opening bracket, so one level is already open and
            // the first return to 0 marks the match.
            int level = 1;
            for (std::size_t i = start; i < text.size() && expected == kNoMatch; ++i) {
                level += text[i] == '[' ? 1 : text[i] == ']' ? -1 : 0;
                if (level == 0)
                    expected = i;
            }
            ASSERT_EQ(FindMatchingBracket('[', ']', text, start), expected) << text << " from " << start;
        }
    }
}

TEST(FindMatchingBracket, FindsTheClosingCharacterOfTheLevel) {
    struct Case {
        const char* text;
        std::size_t start, expected;
    };
    // The start selects the level: in [[F]F]F a search from 1 is inside the outer group and finds
    // 5, while one from 2 is inside the inner group and finds 3.
    const Case cases[] = {
        {"[F]", 1, 2},       {"[[F]F]F", 1, 5},   {"[[F]F]F", 2, 3}, {"[F", 1, kNoMatch},
        {"[]", 2, kNoMatch}, {"[]", 7, kNoMatch}, {"]", 0, 0},       {"(a(b)c)", 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const char open = c.text[0] == '(' ? '(' : '[';
        const char close = open == '(' ? ')' : ']';
        EXPECT_EQ(FindMatchingBracket(open, close, c.text, c.start), c.expected);
    }
}

}  // namespace
