// The raster build: fitting the picture to the image, the lines it draws, its phases and failures.
#include <gtest/gtest.h>

#include <cmath>

#include "document/build_picture.h"
#include "document/new_document_values.h"
#include "engine/line_target.h"
#include "tests/document/render/checkpoint_recorder.h"
#include "tests/engine/fake_image.h"

namespace {

// Passed as the callback that opens a finished scene. ADD_FAILURE marks the running test as failed
// without stopping it, so the build still returns normally.
bool NeverOpen(const std::string&) {
    ADD_FAILURE() << "a raster build opened something";
    return false;
}

// The default triangle at 0 steps, plain lines.
CPictureSettings Triangle() {
    CPictureSettings s = NewDocumentValues();
    s.m_nSteps = 0;
    // Three different channel values, so that swapped red and blue would show in the recorded
    // colour.
    s.m_crLine = RGB(10, 20, 30);
    return s;
}

// Runs one build in its constructor and keeps the image, the recorder and the result together for
// the checks. The image and the recorder are members because the build writes into both; they are
// initialised before the constructor's body uses them.
struct Build {
    explicit Build(CPictureSettings settings, SIZE size = {256, 256}) : image(size) {
        result = BuildPicture(settings, &image, "", task, NeverOpen);
    }
    CFakeImage image;
    CCheckpointRecorder task;
    std::int32_t result;
};

// Turns the lines into nested vectors, so that a whole drawing is compared in one expectation and
// printed in full when it differs.
std::vector<std::vector<double>> Ends(const std::vector<CRecordedLine>& lines) {
    std::vector<std::vector<double>> ends;
    for (const CRecordedLine& l : lines) ends.push_back({l.x1, l.y1, l.x2, l.y2});
    return ends;
}

// The scale is the image's shorter side divided by 1.25: 256 / 1.25 = 204.8 and 100 / 1.25 = 80.
// The triangle has side 1 and is centred, so its left corner lies at 128 - 0.5 * 204.8 = 25.6,
// which is drawn at 26. In the wide image the same corner lies at 200 - 40 = 160.
TEST(BuildPicture, TheTriangleLandsOnItsCornerPixels) {
    const struct {
        SIZE size;
        std::vector<std::vector<double>> ends;
    } cases[] = {
        // Scale 204.8: the corners of the unit triangle fall near (26, 39), (230, 39) and (128, 217).
        {{256, 256}, {{26, 39, 230, 39}, {230, 39, 128, 217}, {128, 217, 26, 39}}},
        // A wide image is fitted to its height (scale 80) and the picture centred on (200, 50).
        {{400, 100}, {{160, 15, 240, 15}, {240, 15, 200, 85}, {200, 85, 160, 15}}},
    };
    for (const auto& c : cases) {
        const Build build(Triangle(), c.size);
        EXPECT_EQ(build.result, kBuildDone);
        EXPECT_EQ(Ends(build.image.lines), c.ends) << c.size.cx << " x " << c.size.cy;
        for (const CRecordedLine& line : build.image.lines) {
            EXPECT_EQ(line.width, 1);
            EXPECT_EQ(line.colour, RGB(10, 20, 30));
            EXPECT_FALSE(line.antialiased);
        }
        EXPECT_EQ(build.image.references, 0);  // every drawing interface was released
    }
}

TEST(BuildPicture, AntialiasedLinesGetTheExactMapping) {
    CPictureSettings s = Triangle();
    s.m_bAntialias = 1;
    // A width below one pixel must reach the image as it is, neither rounded nor raised to 1.
    s.m_dLineWidth = 0.4;
    const Build build(s);
    ASSERT_EQ(build.result, kBuildDone);
    ASSERT_EQ(build.image.lines.size(), 3u);
    const CRecordedLine& first = build.image.lines[0];
    // acos(-1) / 3 is 60 degrees in radians, so h is about 0.433.
    const double h = std::sin(std::acos(-1.0) / 3) / 2;  // half the triangle's height
    EXPECT_TRUE(first.antialiased);
    // The offset 0.625 is half of 1.25 and puts the origin at pixel 128. The first line therefore
    // runs from x = 25.6 to x = 230.4 at y of about 39.3, the values that plain lines round to
    // whole pixels.
    EXPECT_NEAR(first.x1, (-0.5 + 0.625) * 204.8, 1e-9);
    EXPECT_NEAR(first.y1, (0.625 - h) * 204.8, 1e-9);
    EXPECT_NEAR(first.x2, (0.5 + 0.625) * 204.8, 1e-9);
    EXPECT_EQ(first.width, 0.4);
}

TEST(BuildPicture, OpensTwoPhasesOfTheCommandStringsLength) {
    // The first phase measures the drawing and the second draws it. Both walk the same command
    // string, so both announce the same total.
    const Build build(NewDocumentValues());
    EXPECT_EQ(build.result, kBuildDone);
    // 12 F of the first step become 8 commands each, beside the 16 turns: 112 commands.
    EXPECT_EQ(build.task.phases, (std::vector<std::int32_t>{112, 112}));
    // The count has to reach the announced total, or a progress bar would stop short of its end.
    EXPECT_EQ(build.task.lastCount, 112);
    EXPECT_EQ(build.image.lines.size(), 3u * 16);  // two steps of the snowflake: 48 segments
}

TEST(BuildPicture, CommandsWithoutMovesDrawNothingAndSucceed) {
    CPictureSettings s = Triangle();
    // Only turns, brackets and letters that draw nothing, so the measured box has no size from
    // which a scale could be taken.
    s.m_strAxiom = "+-XY[+X]";
    const Build build(s);
    EXPECT_EQ(build.result, kBuildDone);
    EXPECT_TRUE(build.image.lines.empty());
}

TEST(BuildPicture, MovesThatAllEndAboutTheOriginStillBuild) {
    CPictureSettings s = Triangle();
    s.m_strAxiom = "B+F";  // B leaves the box, a half turn, F comes back to (about) the origin
    // Here one turn is 180 degrees, and the box measured is only as large as the rounding error.
    // The fit must cope with such a tiny extent. B moves without drawing, which leaves a single
    // line.
    s.m_nTurnDev = 1;
    const Build build(s);
    EXPECT_EQ(build.result, kBuildDone);
    EXPECT_EQ(build.image.lines.size(), 1u);
}

TEST(BuildPicture, RefusesOversizeInvalidOrZeroDenominatorScripts) {
    // The string holds 2^steps commands: 524,288 at 19 steps is still accepted, 1,048,576 at 20 is
    // refused.
    const auto doubling = [](DWORD steps) {
        CPictureSettings s = Triangle();
        s.m_strAxiom = "F";
        s.m_strNewF = "FF";
        s.m_nSteps = steps;
        return s;
    };
    EXPECT_EQ(Build(doubling(19)).result, kBuildDone);
    EXPECT_EQ(Build(doubling(20)).result, kBuildFailed);

    // A zero denominator fails before anything is expanded, so no progress phase opens.
    const struct {
        const char* what;
        void (*change)(CPictureSettings&);
        std::int32_t result;
        // Phases opened before the end. Both malformed scripts are found while measuring, so they
        // show 1 and nothing has been drawn by then.
        std::size_t phases;
    } cases[] = {
        {"unknown command", [](CPictureSettings& s) { s.m_strAxiom = "F?F"; }, kBuildFailed, 1},
        {"unmatched bracket", [](CPictureSettings& s) { s.m_strAxiom = "F[F"; }, kBuildFailed, 1},
        {"angle Dev 0", [](CPictureSettings& s) { s.m_nAngleDev = 0; }, kBuildFailed, 0},
        {"turn Dev 0", [](CPictureSettings& s) { s.m_nTurnDev = 0; }, kBuildFailed, 0},
        {"bend Dev 0 only matters to scenes", [](CPictureSettings& s) { s.m_nBendDev = 0; }, kBuildDone, 2},
    };
    for (const auto& c : cases) {
        CPictureSettings s = Triangle();
        c.change(s);
        const Build build(s);
        EXPECT_EQ(build.result, c.result) << c.what;
        EXPECT_EQ(build.task.phases.size(), c.phases) << c.what;
    }
}

TEST(BuildPicture, AStopEndsTheBuildAndKeepsWhatWasDrawn) {
    // Until drawing begins a stop is a failure, since the image holds nothing of the picture. Once
    // lines are being drawn it counts as done, so the part already there is kept: after four
    // commands that is two of the triangle's three lines.
    const struct {
        int stopAtPhase, stopInPhase, afterCommands;
        std::int32_t result;
        std::size_t lines;
    } cases[] = {
        {1, 0, 0, kBuildFailed, 0},  // at the first phase start
        {0, 1, 3, kBuildFailed, 0},  // while measuring
        {2, 0, 0, kBuildFailed, 0},  // at the second phase start
        {0, 2, 4, kBuildDone, 2},    // while drawing: the half-drawn picture stays
    };
    for (const auto& c : cases) {
        CFakeImage image({256, 256});
        // A new recorder for each case, because it numbers phases by how many it has stored.
        CCheckpointRecorder task;
        task.stopAtPhase = c.stopAtPhase;
        task.stopInPhase = c.stopInPhase;
        task.stopAfterCommands = c.afterCommands;
        EXPECT_EQ(BuildPicture(Triangle(), &image, "", task, NeverOpen), c.result);
        EXPECT_EQ(image.lines.size(), c.lines);
    }
}

TEST(BuildPicture, ARasterBuildWithoutAnImageFails) {
    CCheckpointRecorder task;
    // The missing image must come back as a failed result, not as a crash.
    EXPECT_EQ(BuildPicture(Triangle(), nullptr, "", task, NeverOpen), kBuildFailed);
}

// Keeps the ends and the width of each line at the same index in two lists, in the order received,
// so they can be matched with the lines recorded by the image.
class CLineCounter final : public CLineTarget {
  public:
    void Line(const Vec2& from, const Vec2& to, double width) override {
        ends.push_back({from.x, from.y, to.x, to.y});
        widths.push_back(width);
    }
    std::vector<std::vector<double>> ends;
    std::vector<double> widths;
};

// The build into a line target is the picture's build: the same phases, stops, failures and lines.
TEST(BuildPictureLines, FollowsThePictureBuild) {
    const struct {
        const char* what;
        void (*change)(CPictureSettings&);
        int stopAtPhase, stopInPhase, afterCommands;
    } cases[] = {
        {"triangle", [](CPictureSettings&) {}, 0, 0, 0},
        {"plant, thinning",
         [](CPictureSettings& s) {
             // Nested brackets with thinning by branch give lines of different widths, so the
             // width comparison below has something to tell apart.
             s.m_strAxiom = "F[+F[-F]F]F";
             s.m_bAntialias = TRUE;
             s.m_bWidthByBranches = TRUE;
             s.m_dBranches = 2.0;
             s.m_dLineWidth = 6.0;
         },
         0, 0, 0},
        {"stopped while drawing", [](CPictureSettings&) {}, 0, 2, 4},
        {"stopped while measuring", [](CPictureSettings&) {}, 0, 1, 3},
        {"stopped at the second phase", [](CPictureSettings&) {}, 2, 0, 0},
        {"unmatched bracket", [](CPictureSettings& s) { s.m_strAxiom = "F[F"; }, 0, 0, 0},
        {"turn Dev 0", [](CPictureSettings& s) { s.m_nTurnDev = 0; }, 0, 0, 0},
        {"expansion over the limit",
         [](CPictureSettings& s) {
             s.m_strAxiom = "F";
             s.m_strNewF = "FF";
             s.m_nSteps = 20;
         },
         0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPictureSettings s = Triangle();
        c.change(s);
        // Gives both recorders the same stop, so the two builds are interrupted at the same
        // command.
        const auto stopping = [&](CCheckpointRecorder& task) {
            task.stopAtPhase = c.stopAtPhase;
            task.stopInPhase = c.stopInPhase;
            task.stopAfterCommands = c.afterCommands;
        };
        // The same size is passed to BuildPictureLines below; another one would change the scale
        // and with it every end.
        CFakeImage image({400, 100});
        CCheckpointRecorder imageTask;
        stopping(imageTask);
        const std::int32_t drawn = BuildPicture(s, &image, "", imageTask, NeverOpen);
        CLineCounter target;
        CCheckpointRecorder targetTask;
        stopping(targetTask);
        const std::int32_t received = BuildPictureLines(s, {400, 100}, target, targetTask);
        EXPECT_EQ(received, drawn);
        EXPECT_EQ(targetTask.phases, imageTask.phases);
        EXPECT_EQ(targetTask.lastCount, imageTask.lastCount);
        // Must be an ASSERT: the loop indexes the target's lists by the image's line count and
        // would read past their end if they were shorter. Builds that fail before drawing compare
        // 0 with 0 and skip the loop.
        ASSERT_EQ(target.ends.size(), image.lines.size());
        for (std::size_t i = 0; i < image.lines.size(); ++i) {
            // Ends are compared for antialiased lines only, which the image receives unrounded.
            // Plain lines reach it at whole pixels, such as 26 for 25.6.
            if (s.m_bAntialias) {
                EXPECT_EQ(target.ends[i], Ends(image.lines)[i]);
            }
            EXPECT_EQ(target.widths[i], image.lines[i].width);
        }
    }
}

}  // namespace
