// The picture of a 3-D document: its branches as the scene's viewpoint sees them, as lines, and the
// builds that draw it into a picture or beside the scene file.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/branch_projection.h"
#include "document/build_picture.h"
#include "document/new_document_values.h"
#include "engine/line_target.h"
#include "tests/common/test_env.h"
#include "tests/document/render/checkpoint_recorder.h"
#include "tests/engine/fake_image.h"

namespace {

struct SeenLine {
    double x1, y1, x2, y2, width;
};

class CLineRecorder final : public CLineTarget {
  public:
    std::vector<SeenLine> lines;
    void Line(const Vec2& from, const Vec2& to, double width) override {
        lines.push_back({from.x, from.y, to.x, to.y, width});
    }
};

void ExpectLine(const SeenLine& got, const SeenLine& want) {
    EXPECT_NEAR(got.x1, want.x1, 1e-9);
    EXPECT_NEAR(got.y1, want.y1, 1e-9);
    EXPECT_NEAR(got.x2, want.x2, 1e-9);
    EXPECT_NEAR(got.y2, want.y2, 1e-9);
    EXPECT_NEAR(got.width, want.width, 1e-9);
}

// The scene measured from (0, 0, 0) to (1, 0, 0): the viewer stands at (0.5, 0, 2). On a picture of
// 200 x 100 the lens spans pi / 4 across its 100 rows, so a unit at depth d is f / d pixels.
TEST(BranchProjection, BranchesAreSeenFromTheScenesViewpoint) {
    const double f = 50 / std::tan(std::acos(-1.0) / 8);
    const struct {
        const char* what;
        bool antialiased;
        Vec3 from, to;
        double width;
        std::vector<SeenLine> lines;
    } cases[] = {
        {"a thin branch is a hairline",
         true,
         {0, 0, 0},
         {1, 0, 0},
         1.0,
         {{100 - f / 4, 50, 100 + f / 4, 50, 1.5}}},
        {"a thick one is its tube's width",
         true,
         {0, 0, 0},
         {1, 0, 0},
         10.0,
         {{100 - f / 4, 50, 100 + f / 4, 50, 0.2 * f / 2}}},
        {"plainly drawn, in whole pixels",
         false,
         {0, 0, 0},
         {1, 0, 0},
         10.0,
         {{100 - f / 4, 50, 100 + f / 4, 50, std::floor(0.1 * f + 0.5)}}},
        {"the least plain width is one pixel",
         false,
         {0, 0, 0},
         {1, 0, 0},
         -0.5,
         {{100 - f / 4, 50, 100 + f / 4, 50, 1}}},
        {"up the picture and nearer",
         true,
         {0.5, 1, 0},
         {0.5, 1, 1},
         20.0,
         {{100, 50 - f / 2, 100, 50 - f, 0.4 * f / 1.5}}},
        {"cut where it passes the near plane",
         true,
         {0.5, 1, 1},
         {0.5, 1, 3},
         20.0,
         {{100, 50 - f, 100, 50 - 8 * f, 0.4 * f / 0.5625}}},
        {"wholly behind the near plane", true, {0, 0, 1.9}, {1, 0, 3}, 1.0, {}},
        {"of no width", true, {0, 0, 0}, {1, 0, 0}, 0.0, {}},
    };
    Box3 box;
    box.Add({0, 0, 0});
    box.Add({1, 0, 0});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLineRecorder recorder;
        CBranchProjection projection(box, SIZE{200, 100}, c.antialiased, recorder);
        projection.Branch(c.from, c.to, c.width);
        ASSERT_EQ(recorder.lines.size(), c.lines.size());
        for (std::size_t k = 0; k < c.lines.size(); ++k) ExpectLine(recorder.lines[k], c.lines[k]);
    }
}

// A bent branch: F, then a bend towards the viewer and F again.
CPictureSettings Bent() {
    CPictureSettings s = NewDocumentValues();
    s.m_bVrml = 1;
    s.m_nSteps = 0;
    s.m_strAxiom = "F<F";
    s.m_nAngleMul = 0;
    s.m_nBendMul = 1;
    s.m_nBendDev = 2;
    s.m_crLine = RGB(1, 2, 3);
    s.m_bAntialias = 0;
    s.m_dLineWidth = 100.0;
    return s;
}

TEST(BranchProjection, ThePictureOfA3dDocumentIsItsBranchesSeenFromTheViewpoint) {
    CLineRecorder recorder;
    CCheckpointRecorder task;
    ASSERT_EQ(BuildProjectedLines(Bent(), SIZE{100, 100}, recorder, task), kBuildDone);
    EXPECT_EQ(task.phases.size(), 2u);
    // The box runs from (0, 0, 0) to (1, 0, 1): the viewer stands at (0.5, 0, 2.5).
    const double f = 50 / std::tan(std::acos(-1.0) / 8);
    ASSERT_EQ(recorder.lines.size(), 2u);
    ExpectLine(recorder.lines[0],
               {50 - 0.5 * f / 2.5, 50, 50 + 0.5 * f / 2.5, 50, std::floor(2 * f / 2.5 + 0.5)});
    ExpectLine(recorder.lines[1],
               {50 + 0.5 * f / 2.5, 50, 50 + 0.5 * f / 1.5, 50, std::floor(2 * f / 2 + 0.5)});

    CPictureSettings invalid = Bent();
    invalid.m_strAxiom = "F]";
    EXPECT_EQ(BuildProjectedLines(invalid, SIZE{100, 100}, recorder, task), kBuildFailed);
}

// The program's view of a 3-D document shows the picture its build draws beside the scene file; the
// command-line picture draws the same lines and writes no scene.
TEST(BranchProjection, TheSceneBuildDrawsThePictureIntoTheImage) {
    const std::string folder = testenv::MakeTempDir("projection");
    CFakeImage besideScene(SIZE{100, 100});
    CCheckpointRecorder task;
    std::vector<std::string> opened;
    const auto open = [&](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    ASSERT_EQ(BuildPicture(Bent(), &besideScene, folder + "/bent.tdl", task, open), kBuildDone);
    EXPECT_EQ(opened, std::vector<std::string>{folder + "/bent.wrl"});
    EXPECT_EQ(task.phases.size(), 2u);

    CFakeImage alone(SIZE{100, 100});
    ASSERT_EQ(BuildProjectedPicture(Bent(), &alone, task), kBuildDone);
    ASSERT_EQ(besideScene.lines.size(), 2u);
    ASSERT_EQ(alone.lines.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const CRecordedLine &a = besideScene.lines[k], &b = alone.lines[k];
        EXPECT_FALSE(a.antialiased);
        EXPECT_EQ(a.colour, RGB(1, 2, 3));
        EXPECT_EQ(std::vector<double>({a.x1, a.y1, a.x2, a.y2, a.width}),
                  std::vector<double>({b.x1, b.y1, b.x2, b.y2, b.width}));
    }
    EXPECT_EQ(besideScene.lines[0].x1, 26);  // the nearest pixel of 50 - 0.5 f / 2.5
    EXPECT_EQ(alone.references, 0);
    EXPECT_EQ(testenv::NamesIn(folder), std::vector<std::string>{"bent.wrl"});
}

}  // namespace
