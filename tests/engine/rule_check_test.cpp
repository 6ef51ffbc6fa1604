// The check an editor runs on a rule before a build takes it.
#include <gtest/gtest.h>

#include "engine/plane_turtle.h"
#include "engine/rule_check.h"
#include "engine/space_turtle.h"

namespace {

TEST(RuleCheck, FindsTheFirstFaultAndWhere) {
    struct Case {
        const char* rule;
        bool spatial;
        RuleFaultKind kind;
        std::size_t index;
    };
    const Case cases[] = {
        {"", false, RuleFaultKind::kNone, 0},
        {"F-F++F-F", false, RuleFaultKind::kNone, 0},
        {"X+YF+[B][-FX]", false, RuleFaultKind::kNone, 0},
        {"F+f", false, RuleFaultKind::kNotACommand, 2},  // lower case is not rewritten, nor walked
        {"F F", false, RuleFaultKind::kNotACommand, 1},
        {"F>F", false, RuleFaultKind::kNotACommand, 1},  // bends only in space
        {"F>F<", true, RuleFaultKind::kNone, 0},
        {"F[+F", false, RuleFaultKind::kUnclosedGroup, 1},
        {"[F[+F]", false, RuleFaultKind::kUnclosedGroup, 0},
        {"[[F]F[", false, RuleFaultKind::kUnclosedGroup, 5},  // the innermost left open
        {"F]F", false, RuleFaultKind::kUnopenedGroup, 1},
        {"[F]]", false, RuleFaultKind::kUnopenedGroup, 3},
        {"[Q", false, RuleFaultKind::kNotACommand, 1},  // the first fault from the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const RuleFault fault = FindRuleFault(c.rule, c.spatial);
        EXPECT_EQ(fault.kind, c.kind);
        if (fault) {
            EXPECT_EQ(fault.index, c.index);
        }
    }
}

// The check knows exactly the characters the turtles act on, so it never refuses a rule that draws
// nor passes one that a build would fail on.
TEST(RuleCheck, AgreesWithBothTurtlesOnEveryByte) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        SCOPED_TRACE(byte);
        const bool bracket = c == '[' || c == ']';
        DoublePair position{0, 0}, heading{1, 0};
        EXPECT_EQ(IsTurtleCommand(c, false),
                  bracket || PlaneStep(c, position, heading, 1, 0) != PlaneCommand::kInvalid);
        Vec3 where{};
        Affine3 frame{};
        EXPECT_EQ(IsTurtleCommand(c, true),
                  bracket || SpaceStep(c, where, frame, {1, 0, 1, 0}) != SpaceCommand::kInvalid);
    }
}

}  // namespace
