// The VRML build: the scene's exact text, its file name, the compressed variant and its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "document/build_picture.h"
#include "document/new_document_values.h"
#include "tests/common/limited_child.h"
#include "tests/common/test_env.h"
#include "tests/document/render/checkpoint_recorder.h"

namespace {

// The 18 lines before the viewpoint, compared byte for byte, tabs and closing braces included. The
// colour is the scene's line colour over 255: 128 / 255 gives 0.501961, so the text fits
// RedTriangleScene and has to change with its red value.
const char* const kHead =
    "#VRML V2.0 utf8\n"
    "NavigationInfo { type \"EXAMINE\" }\n"
    "PROTO _vetka_ [\n"
    "   field MFVec3f spine [0 0 0, 0 1 0]\n"
    "   field MFVec2f scale 1 1\n"
    "              ]\n"
    "{\n"
    "    Shape {\n"
    "          geometry Extrusion {\n"
    "              creaseAngle\t3.14\n"
    "              spine IS spine\n"
    "              scale IS scale\n"
    "              crossSection [.01 .01, .01 -.01, -.01 -.01, -.01 .01, .01 .01]\n"
    "          }\n"
    "          appearance Appearance {\n"
    "              material Material {\n"
    "                  diffuseColor 0.501961 0 0\n"
    "}   }    }    }\n";

// With no steps the new document's axiom F++F++F is drawn as it stands. A turn of 1/3 of a half
// circle makes each ++ 120 degrees, so the three branches close a triangle.
CPictureSettings RedTriangleScene() {
    CPictureSettings s = NewDocumentValues();
    s.m_nSteps = 0;
    s.m_bVrml = 1;
    s.m_bWidthByBranches = 0;
    s.m_crLine = RGB(128, 0, 0);
    return s;
}

// Runs one build in its constructor and keeps what came out of it. The opener stands in for the
// viewer: it notes the name and reports success, so an empty list means the viewer was not called.
struct SceneBuild {
    SceneBuild(const CPictureSettings& settings, const std::string& path) {
        result = BuildPicture(
            settings, nullptr, path, task,
            [this](const std::string& name) {
                opened.push_back(name);
                return true;
            },
            &written);
    }
    CCheckpointRecorder task;
    std::vector<std::string> opened;
    bool written = false;
    std::int32_t result;
};

TEST(SceneFile, TheTriangleSceneIsWrittenLineByLine) {
    const std::string folder = testenv::MakeTempDir("scene");
    const SceneBuild build(RedTriangleScene(), folder + "/triangle.tdl");
    ASSERT_EQ(build.result, kBuildDone);
    EXPECT_TRUE(build.written);
    EXPECT_EQ(build.opened, (std::vector<std::string>{folder + "/triangle.wrl"}));
    EXPECT_EQ(build.task.phases.size(), 2u);

    const std::string text = testenv::ReadFile(folder + "/triangle.wrl");
    // The viewpoint stands over the middle of the triangle's bounds: x from 0 to 1 gives 0.5, y
    // from 0 to 0.866025 gives 0.433013.
    const std::string expected = std::string(kHead) +
                                 "Viewpoint {\n"
                                 "\tposition 0.5 0.433013 2\n"
                                 "\torientation\t0 0 1 0\n"
                                 "}\n"
                                 "_vetka_ {spine [0 0 0, 1 0 0]scale [1 1]}\n"
                                 "_vetka_ {spine [1 0 0, 0.5 0.866025 0]scale [1 1]}\n"
                                 "_vetka_ {spine [0.5 0.866025 0, ";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    // The last branch ends about the origin, in whatever tiny numbers the sums leave.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    // The 25 lines are 18 of head, 4 of viewpoint and one for each of the 3 branches; this checks
    // that the last one is complete.
    EXPECT_EQ(text.substr(text.size() - 13), "scale [1 1]}\n");
}

// The axiom has two turns and an X but no F, so nothing is drawn: no branch lines follow the
// viewpoint, and its position is all zeros, without the 2 that the triangle gets as its third
// number.
TEST(SceneFile, AStringWithoutMovesHoldsTheHeadAndTheViewpointOnly) {
    CPictureSettings s = RedTriangleScene();
    s.m_strAxiom = "+X-";
    const std::string folder = testenv::MakeTempDir("scene");
    ASSERT_EQ(SceneBuild(s, folder + "/empty.tdl").result, kBuildDone);
    EXPECT_EQ(testenv::ReadFile(folder + "/empty.wrl"),
              std::string(kHead) + "Viewpoint {\n\tposition 0 0 0\n\torientation\t0 0 1 0\n}\n");
}

TEST(SceneFile, TheCompressedSceneHasTheSameNameAndReadsBackWhole) {
    const std::string folder = testenv::MakeTempDir("scene");
    ASSERT_EQ(SceneBuild(RedTriangleScene(), folder + "/plain.tdl").result, kBuildDone);
    CPictureSettings s = RedTriangleScene();
    s.m_bGzip = 1;
    const SceneBuild build(s, folder + "/packed");  // no extension: ".wrl" is added
    ASSERT_EQ(build.result, kBuildDone);
    EXPECT_EQ(build.opened, (std::vector<std::string>{folder + "/packed.wrl"}));

    const std::string packed = testenv::ReadFile(folder + "/packed.wrl");
    ASSERT_GE(packed.size(), 2u);
    // These two bytes open a gzip stream; the file name does not tell a packed scene from a plain
    // one.
    EXPECT_EQ(packed.substr(0, 2), "\x1f\x8b");
    // The gzip program has to unpack the scene to the same bytes as the plain build. The single
    // quotes keep the shell from splitting the path.
    const std::string command = "gzip -dc '" + folder + "/packed.wrl' > '" + folder + "/unpacked.wrl'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(testenv::ReadFile(folder + "/unpacked.wrl"), testenv::ReadFile(folder + "/plain.wrl"));
}

// Every case has to fail with old.wrl unchanged. F] closes a bracket that was not opened, and
// doubling F over 20 steps asks for 2 to the power 20, that is 1048576 branches.
TEST(SceneFile, AFailedBuildWritesNothingAndKeepsTheOlderScene) {
    const std::string folder = testenv::MakeTempDir("scene");
    ASSERT_TRUE(testenv::WriteFile(folder + "/old.wrl", "older scene"));
    const struct {
        const char* what;
        void (*change)(CPictureSettings&);
        const char* path;
    } cases[] = {
        {"never saved", [](CPictureSettings&) {}, ""},
        {"invalid script", [](CPictureSettings& s) { s.m_strAxiom = "F]"; }, "old.tdl"},
        {"bend Dev 0", [](CPictureSettings& s) { s.m_nBendDev = 0; }, "old.tdl"},
        {"over the limit",
         [](CPictureSettings& s) { s.m_strNewF = "FF", s.m_strAxiom = "F", s.m_nSteps = 20; }, "old.tdl"},
    };
    for (const auto& c : cases) {
        CPictureSettings s = RedTriangleScene();
        c.change(s);
        const SceneBuild build(s, *c.path ? folder + "/" + c.path : "");
        EXPECT_EQ(build.result, kBuildFailed) << c.what;
        EXPECT_TRUE(build.opened.empty()) << c.what;
        EXPECT_EQ(testenv::ReadFile(folder + "/old.wrl"), "older scene") << c.what;
    }
}

// The result and the written flag are separate answers: the build counts as done, yet its file
// could not be made in a folder that does not exist. A caller has to look at both.
TEST(SceneFile, AFileThatCannotBeWrittenIsReportedAndNotOpened) {
    const std::string folder = testenv::MakeTempDir("scene");
    const SceneBuild build(RedTriangleScene(), folder + "/no/such/folder/x.tdl");
    EXPECT_EQ(build.result, kBuildDone);
    EXPECT_FALSE(build.written);
    EXPECT_TRUE(build.opened.empty());
}

// A disk that fills up, or a process killed, part way through the scene: the older scene stays whole,
// the viewer gets nothing, and the next build clears what the killed one left.
TEST(SceneFile, AWriteCutShortLeavesTheOlderSceneWhole) {
    for (const bool gzip : {false, true}) {
        for (const testenv::AtTheLimit end : {testenv::AtTheLimit::WriteFails, testenv::AtTheLimit::Killed}) {
            // Bytes the child may write to a file: none, one, or 100, which for the plain scene
            // falls inside the head.
            for (const rlim_t limit : {0, 1, 100}) {
                const std::string folder = testenv::MakeTempDir("cut");
                ASSERT_TRUE(testenv::WriteFile(folder + "/tree.wrl", "older scene"));
                CPictureSettings s = RedTriangleScene();
                s.m_bGzip = gzip ? 1 : 0;
                const std::string what = std::string(gzip ? "gzip" : "plain") + ", limit " +
                                         std::to_string(limit) +
                                         (end == testenv::AtTheLimit::Killed ? ", killed" : ", full");
                const testenv::ChildEnd child = testenv::RunWithFileLimit(
                    [&] {
                        const SceneBuild build(s, folder + "/tree.tdl");
                        // True becomes exit status 0: a failed write still counts as a finished
                        // build, but one that is neither written nor opened.
                        return build.result == kBuildDone && !build.written && build.opened.empty();
                    },
                    limit, end);
                if (end == testenv::AtTheLimit::Killed) {
                    EXPECT_TRUE(child.killed) << what;
                } else {
                    EXPECT_EQ(child.status, 0) << what;
                    // Checked for the failed write alone, since a killed child had no chance to
                    // remove its unfinished file.
                    EXPECT_EQ(testenv::NamesIn(folder), std::vector<std::string>{"tree.wrl"}) << what;
                }
                EXPECT_EQ(testenv::ReadFile(folder + "/tree.wrl"), "older scene") << what;

                // This build runs in the parent, without the limit. Afterwards tree.wrl has to be
                // the one name in the folder, so it must clear a killed build's leftovers and
                // leave none of its own.
                const SceneBuild next(s, folder + "/tree.tdl");
                EXPECT_TRUE(next.written) << what;
                EXPECT_EQ(testenv::NamesIn(folder), std::vector<std::string>{"tree.wrl"}) << what;
            }
        }
    }
}

}  // namespace
