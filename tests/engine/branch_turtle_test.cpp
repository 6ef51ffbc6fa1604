// The branch turtle: spatial turns, boxes, record text, widths and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include "engine/branch_record.h"
#include "engine/lsystem_3d.h"
#include "tests/engine/fake_image.h"

namespace {

// The cosine of half this value is about 6.12323e-17 in double arithmetic, not 0, which is where
// that number in the expected records comes from.
const double kPi = std::acos(-1.0);

struct WriteRun {
    bool ok;
    std::string out;
};

WriteRun Write(const std::string& text, double turn, double bend, double width = 1.0, bool thinning = false,
               double branches = 1.0) {
    // With 0 steps the text is walked as it stands, so the empty productions play no part. The
    // start angle 0 heads along x, and one F goes from 0 0 0 to 1 0 0.
    CLSystem3D rules;
    EXPECT_TRUE(rules.Init(text, "", "", "", "", 0.0, turn, bend, 0));
    CCountingCheckpoint task;
    WriteRun run;
    run.ok = rules.WriteBranches(run.out, task, width, 0xFF, thinning, branches);
    return run;
}

TEST(BranchTurtle, TurnsAndBendsInSpace) {
    struct Case {
        const char* text;
        double turn, bend;
        const char* records;
    };
    // Bending with > leads down z and < up z. In the bracket case the first group ends at z -1,
    // the bracket puts the turtle back at the origin, and B then moves it to 1 0 0 without a
    // record. The last text has no F, so it succeeds with empty output.
    const Case cases[] = {
        {">F", 0.0, kPi / 2, "_vetka_ {spine [0 0 0, 6.12323e-17 0 -1]scale [1 1]}\n"},
        {"<F", 0.0, kPi / 2, "_vetka_ {spine [0 0 0, 6.12323e-17 0 1]scale [1 1]}\n"},
        {"F+F", kPi / 2, 0.0,
         "_vetka_ {spine [0 0 0, 1 0 0]scale [1 1]}\n_vetka_ {spine [1 0 0, 1 1 0]scale [1 1]}\n"},
        {"-F", kPi / 2, 0.0, "_vetka_ {spine [0 0 0, 6.12323e-17 -1 0]scale [1 1]}\n"},
        {"[>F]B[+F]", kPi / 2, kPi / 2,
         "_vetka_ {spine [0 0 0, 6.12323e-17 0 -1]scale [1 1]}\n"
         "_vetka_ {spine [1 0 0, 1 1 0]scale [1 1]}\n"},
        {"BBXY", kPi / 2, kPi / 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const WriteRun run = Write(c.text, c.turn, c.bend);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.out, c.records);
    }
}

TEST(BranchTurtle, MeasuresFAndBMovesFromTheOrigin) {
    CLSystem3D rules;
    // The first B goes to (0, 1, 0), the group reaches (0, 1, -1) and is undone, and the turn and
    // two more steps end at (-2, 1, 0). The lowest y is 0 only because the starting point belongs
    // to the box.
    ASSERT_TRUE(rules.Init("B[>B]+BB", "", "", "", "", kPi / 2, kPi / 2, kPi / 2, 0));
    CCountingCheckpoint task;
    Box3 box;
    ASSERT_TRUE(rules.Measure(&box, task));
    // Start heading (0, 1, 0); the bend goes down z, the turn to minus x.
    EXPECT_NEAR(box.min.x, -2.0, 1e-12);
    EXPECT_NEAR(box.min.y, 0.0, 1e-12);
    EXPECT_NEAR(box.min.z, -1.0, 1e-12);
    EXPECT_NEAR(box.max.x, 0.0, 1e-12);
    EXPECT_NEAR(box.max.y, 1.0, 1e-12);
    EXPECT_NEAR(box.max.z, 0.0, 1e-12);
    // The string has eight characters but counts 7, as a pair of brackets adds one and not two.
    EXPECT_EQ(rules.GetCount(), 7);
    // Without a box to fill, Measure reports failure.
    EXPECT_FALSE(rules.Measure(nullptr, task));
}

TEST(BranchTurtle, WidthsThinWithEveryBracketLevel) {
    // Each level divides the width by the square root of the branch count: with 4 that gives 1,
    // 0.5 and 0.25. After the brackets both the width and the position are those of level 0, so
    // the last branch starts at 1 0 0 again.
    const WriteRun run = Write("F[F[F]]F", 0.0, 0.0, 1.0, true, 4.0);
    EXPECT_EQ(run.out,
              "_vetka_ {spine [0 0 0, 1 0 0]scale [1 1]}\n"
              "_vetka_ {spine [1 0 0, 2 0 0]scale [0.5 0.5]}\n"
              "_vetka_ {spine [2 0 0, 3 0 0]scale [0.25 0.25]}\n"
              "_vetka_ {spine [1 0 0, 2 0 0]scale [1 1]}\n");
}

TEST(BranchTurtle, WidthsThatAreNotNumbersLeaveTheirBranchesOut) {
    // The root level is not thinned, so its two branches stay. Only the one in the bracket is
    // dropped, and the walk still counts as successful.
    for (double branches : {-1.0, 0.0}) {
        SCOPED_TRACE(branches);
        const WriteRun run = Write("F[F]F", 0.0, 0.0, 1.0, true, branches);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(run.out,
                  "_vetka_ {spine [0 0 0, 1 0 0]scale [1 1]}\n"
                  "_vetka_ {spine [1 0 0, 2 0 0]scale [1 1]}\n");
    }
}

TEST(BranchTurtle, FailuresKeepTheRecordsWritten) {
    struct Case {
        const char* text;
        std::size_t records;
        std::int32_t depth;
    };
    // A stray closing bracket fails after the first branch. For "F[F" there is also one record
    // only, because a group without its end fails before its content is walked. An unknown letter
    // fails where it stands, and the depth then keeps the two groups around it.
    const Case cases[] = {{"F]", 1, 0}, {"F[F", 1, 0}, {"[F[Fq]]", 2, 2}, {"Ff", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CLSystem3D rules;
        ASSERT_TRUE(rules.Init(c.text, "", "", "", "", 0.0, 1.0, 1.0, 0));
        CCountingCheckpoint task;
        // The text already there must survive, as records are appended; it accounts for the extra
        // line in the count below.
        std::string out = "head\n";
        EXPECT_FALSE(rules.WriteBranches(out, task, 1.0, 0, false, 1.0));
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), static_cast<long>(c.records + 1));
        EXPECT_EQ(rules.GetDepth(), c.depth);
    }
}

TEST(BranchRecord, NumbersAreWrittenAsADefaultStreamWritesThem) {
    // The values sit where the default format changes form: six significant digits, an exponent
    // from 1e6 up and below 1e-4. 999999.5 rounds up into the exponent form, and -0.0 keeps its
    // sign.
    const double values[] = {0.0,       -0.0,           1.0,      0.5,  -1.5,     1.0 / 3.0,
                             123456.0,  1234567,        1e-5,     1e-4, 6.1e-17,  1e300,
                             -2.5e-300, 0.000123456789, 999999.5, 1e6,  INFINITY, 0.1 + 0.2};
    for (double v : values) {
        std::ostringstream expected;
        // The classic locale fixes the decimal point and leaves out digit grouping, whatever the
        // global locale is.
        expected.imbue(std::locale::classic());
        expected << v;
        std::string out;
        AppendSceneNumber(out, v);
        EXPECT_EQ(out, expected.str()) << v;
    }
    std::string out;
    // The one width is written twice in the scale, rounded to 0.707107, and the last argument
    // leaves no mark in the record.
    WriteBranch(out, {0.5, -0.866025403784, 1e-17}, {1, 2, 3}, 0.70710678, 0xFFFFFF);
    EXPECT_EQ(out, "_vetka_ {spine [0.5 -0.866025 1e-17, 1 2 3]scale [0.707107 0.707107]}\n");
}

}  // namespace
