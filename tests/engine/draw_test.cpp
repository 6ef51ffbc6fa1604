// The drawing turtle against a recording image: pixel mapping, widths, references and failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/lsystem_2d.h"
#include "tests/engine/fake_image.h"

namespace {

// Runs the turtle of CLSystem2D over short texts and compares what reaches a recording image. Init
// sets the rules, then Draw walks the text, sending lines to a CFakeImage and reporting its
// progress to a CCountingCheckpoint, which can stop it. With 0 steps the axiom is walked as
// written, so each expected line can be traced by hand. A mapping fitted to an image needs the box
// from Measure first; the other tests use the default mapping.
const double kPi = std::acos(-1.0);

// ok and depth get their values from Draw below; the image collects its records while the walk
// runs.
struct DrawRun {
    bool ok;
    CFakeImage image;
    std::int32_t depth;
};

// Draws `text` (at 0 steps) with the identity mapping: pixel = turtle point with y flipped.
void Draw(DrawRun& run, const std::string& text, const CLineStyle& style, double turn = kPi / 2) {
    CLSystem2D rules;
    // ASSERT_TRUE returns from the function it stands in, which must therefore be void; results
    // leave through `run`.
    ASSERT_TRUE(rules.Init(text, "", "", "", "", 0.0, turn, 0));
    CCountingCheckpoint task;
    run.ok = rules.Draw(&run.image, task, CImageMapping{}, style);
    run.depth = rules.GetDepth();
}

TEST(DrawTurtle, TriangleOnA256ImageLandsOnItsCorners) {
    CLSystem2D rules;
    ASSERT_TRUE(rules.Init("F++F++F", "F-F++F+F", "", "", "", 0.0, kPi / 3, 0));
    CCountingCheckpoint task;
    Box2 box;
    ASSERT_TRUE(rules.Measure(&box, task));
    const CImageMapping mapping = FitToImage(box, {256, 256});
    // The triangle is 1 wide and 0.866 high, so the width decides: 0.8 * 256 = 204.8, which leaves
    // a tenth of the image free on either side.
    EXPECT_DOUBLE_EQ(mapping.scale, 204.8);

    CFakeImage image;
    ASSERT_TRUE(rules.Draw(&image, task, mapping, {1.0, 0x123456, false, false, 1.0}));
    ASSERT_EQ(image.lines.size(), 3u);
    // Plain lines land on whole pixels. Across, 25.6 and 230.4 become 26 and 230; down, the height
    // of 177.4 centred on 128 runs from 39.3 to 216.7, giving 39 and 217.
    const double corners[4][2] = {{26, 39}, {230, 39}, {128, 217}, {26, 39}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CRecordedLine& line = image.lines[i];
        EXPECT_FALSE(line.antialiased);
        EXPECT_EQ(line.x1, corners[i][0]);
        EXPECT_EQ(line.y1, corners[i][1]);
        EXPECT_EQ(line.x2, corners[i + 1][0]);
        EXPECT_EQ(line.y2, corners[i + 1][1]);
        EXPECT_EQ(line.width, 1.0);
        EXPECT_EQ(line.colour, 0x123456u);
    }
    // Three F and four turns: commands that draw nothing count as well.
    EXPECT_EQ(rules.GetCount(), 7);
}

TEST(DrawTurtle, AntialiasedLinesGetExactPositions) {
    DrawRun run;
    Draw(run, "F-F", {0.4, 7, true, false, 1.0});
    ASSERT_TRUE(run.ok);
    ASSERT_EQ(run.image.lines.size(), 2u);
    const CRecordedLine& second = run.image.lines[1];
    EXPECT_TRUE(second.antialiased);
    // The first F ends at (1, 0). The quarter turn then leads to (1, 1), which the flip makes (1,
    // -1). The flip also turns 0 into -0.0, which compares equal to 0.
    EXPECT_EQ(second.x1, 1.0);
    EXPECT_EQ(second.y1, -0.0);
    EXPECT_DOUBLE_EQ(second.x2, 1.0);
    EXPECT_DOUBLE_EQ(second.y2, -1.0);  // `-` turns counter-clockwise, image y points down
    EXPECT_EQ(second.width, 0.4);
}

TEST(DrawTurtle, PlainLinesBelowHalfAPixelGetWidthZero) {
    DrawRun run;
    Draw(run, "FF", {0.4, 0, false, false, 1.0});
    // Plain widths are rounded to whole pixels, 0.4 to 0, and the lines are still handed over. The
    // antialiased case above keeps 0.4.
    ASSERT_EQ(run.image.lines.size(), 2u);
    EXPECT_EQ(run.image.lines[0].width, 0.0);  // the image refuses these: nothing is drawn
}

TEST(DrawTurtle, LinesThinWithEveryBracketLevel) {
    const std::string levels = "F[F[F[[[[F]]]]]]";  // F at levels 0, 1, 2 and 6
    struct Case {
        bool antialiased;
        double widths[4];
    };
    // With 2 branches each level divides the width by the square root of 2, so level 6 has 8 / 8 =
    // 1. Plain lines get whole widths: 5.66 at level 1 becomes 6.
    const Case cases[] = {{true, {8.0, 8.0 / std::sqrt(2.0), 4.0, 1.0}}, {false, {8, 6, 4, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.antialiased);
        DrawRun run;
        Draw(run, levels, {8.0, 0, c.antialiased, true, 2.0});
        ASSERT_TRUE(run.ok);
        ASSERT_EQ(run.image.lines.size(), 4u);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(run.image.lines[i].width, c.widths[i], 1e-12);
        EXPECT_EQ(run.depth, 0);
    }
    DrawRun unthinned;
    // With thinning off, the branch number in the style has no effect.
    Draw(unthinned, levels, {8.0, 0, true, false, 2.0});
    for (const CRecordedLine& line : unthinned.image.lines) EXPECT_EQ(line.width, 8.0);
}

TEST(DrawTurtle, EachWalkHoldsOneReferenceReleasedOnEveryExit) {
    struct Case {
        const char* text;
        bool ok;
        // One query for the outer walk and one for each group entered, empty groups included:
        // `F[F[F]][]F` makes 1 + 3.
        int queries;
        std::size_t lines;
        std::int32_t depth;  // left raised by the groups a failure was inside
    };
    // A stray `]` fails after the first F. An unclosed `[` fails before its group is entered,
    // hence one query, one line and depth 0. The unknown `z` fails two groups deep, after both F
    // were drawn, and leaves the depth at 2.
    const Case cases[] = {
        {"", true, 1, 0, 0},     {"X+Y-B", true, 1, 0, 0}, {"F[F[F]][]F", true, 4, 4, 0},
        {"F]F", false, 1, 1, 0}, {"F[F", false, 1, 1, 0},  {"[F[Fz]]", false, 3, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DrawRun run;
        Draw(run, c.text, {1.0, 0, false, false, 1.0});
        EXPECT_EQ(run.ok, c.ok);
        EXPECT_EQ(run.image.queries, c.queries);
        EXPECT_EQ(run.image.references, 0);
        EXPECT_EQ(run.image.lines.size(), c.lines);
        EXPECT_EQ(run.depth, c.depth);
    }
}

TEST(DrawTurtle, WithoutADrawingInterfaceTheWalkStillRuns) {
    CLSystem2D rules;
    ASSERT_TRUE(rules.Init("F[F]F", "", "", "", "", 0.0, 1.0, 0));
    CCountingCheckpoint task;
    CFakeImage image;
    // Two ways to have nothing to draw on: an image that refuses the query, and no image at all.
    // Neither makes the walk fail.
    image.refuseDraw = true;
    EXPECT_TRUE(rules.Draw(&image, task, CImageMapping{}, {1.0, 0, false, false, 1.0}));
    EXPECT_TRUE(rules.Draw(nullptr, task, CImageMapping{}, {1.0, 0, false, false, 1.0}));
    EXPECT_TRUE(image.lines.empty());
    // Three F and the `]`. Each Draw counts from the start, or two walks would give 8.
    EXPECT_EQ(rules.GetCount(), 4);
}

TEST(DrawTurtle, AStopKeepsWhatWasDrawn) {
    CLSystem2D rules;
    ASSERT_TRUE(rules.Init("FFFF", "", "", "", "", 0.0, 1.0, 0));
    CCountingCheckpoint task(2);
    CFakeImage image;
    EXPECT_FALSE(rules.Draw(&image, task, CImageMapping{}, {1.0, 0, true, false, 1.0}));
    // The checkpoint hears of a command after it is carried out, so the second F is already drawn
    // when the stop comes.
    EXPECT_EQ(image.lines.size(), 2u);
    EXPECT_EQ(image.references, 0);
}

TEST(DrawTurtle, ABuildThatHearsEverySoManyCommandsGetsTheirCountsAndStops) {
    // Eight counted commands: F, F in the group, its ], then five F.
    struct Case {
        std::int32_t every, stopAt;
        bool ok;
        std::int64_t calls;
        std::int32_t last, count;
        std::size_t lines;
    };
    // Lines are one fewer than commands because `]` draws nothing: 7 for all eight, 5 when the
    // walk stops after six. A stopAt of -1 matches no count.
    const Case cases[] = {
        {1, -1, true, 8, 8, 8, 7},    // every command
        {3, -1, true, 2, 6, 8, 7},    // 3 and 6; the last two commands go unreported
        {3, 6, false, 2, 6, 6, 5},    // stops after the sixth
        {3, 4, true, 2, 6, 8, 7},     // a count never handed cannot stop it
        {0, -1, true, 8, 8, 8, 7},    // fewer than one is one
        {100, -1, true, 0, 0, 8, 7},  // none at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.every << " " << c.stopAt);
        CLSystem2D rules;
        ASSERT_TRUE(rules.Init("F[F]FFFFF", "", "", "", "", 0.0, 1.0, 0));
        // The checkpoint takes the stop first and the interval second, the reverse of the order in
        // Case.
        CCountingCheckpoint measured(c.stopAt, c.every);
        Box2 box;
        EXPECT_EQ(rules.Measure(&box, measured), c.ok);
        EXPECT_EQ(rules.GetCount(), c.count);
        CCountingCheckpoint drawn(c.stopAt, c.every);
        CFakeImage image;
        EXPECT_EQ(rules.Draw(&image, drawn, CImageMapping{}, {1.0, 0, false, false, 1.0}), c.ok);
        // Measuring and drawing must report alike, so the same interval and stop act at the same
        // command in both.
        for (const CCountingCheckpoint* task : {&measured, &drawn}) {
            EXPECT_EQ(task->calls, c.calls);
            EXPECT_EQ(task->last, c.last);
        }
        EXPECT_EQ(rules.GetCount(), c.count);
        EXPECT_EQ(image.lines.size(), c.lines);
    }
}

TEST(DrawTurtle, WidthsThatAreNotNumbersNeverReachTheImage) {
    // "Branches" below 0 from a file: every thinned level's width is not a number; 0 makes it infinite.
    for (double branches : {-1.0, 0.0}) {
        for (bool antialiased : {true, false}) {
            SCOPED_TRACE(branches);
            DrawRun run;
            Draw(run, "F[F[F]]", {2.0, 0, antialiased, true, branches});
            EXPECT_TRUE(run.ok);
            // Only the F outside the brackets keeps a usable width. The two inner lines are left
            // out without failing the walk, whether widths are rounded or not.
            ASSERT_EQ(run.image.lines.size(), 1u);
            EXPECT_EQ(run.image.lines[0].width, 2.0);
        }
    }
}

}  // namespace
