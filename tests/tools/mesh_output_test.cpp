// tendril-render's meshes of the gallery's 3-D trees, read back by the glTF validator and by a second
// reader (assimp): they are valid, and their triangles, vertices, bounds and camera agree with the
// VRML scene of the same document.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "tests/common/test_env.h"
#include "tests/tools/render_tool_fixture.h"
#include "tests/tools/run_process.h"

namespace {

// Renders the example documents that set VRML=1 into mesh files and has outside programs read them
// back. For the comparison, the same document is also rendered to a .wrl scene: SceneTubes works
// out from its text the branch count, the viewpoint and the box the tubes fill, and ReadWithAssimp
// takes the matching figures from each mesh. The validator test instead hands its files to a
// single Node run and reads one report line for each. Both skip when their program is not
// installed. The last test needs neither and covers refused requests.
class MeshOutput : public RenderToolFixture {
  protected:
    MeshOutput() : RenderToolFixture("mesh") {}
};

using Point = std::array<double, 3>;

// The branches of a scene file, and the box of the square tubes a VRML 2.0 browser extrudes for them:
// the prototype's cross-section (side 0.02, scaled by the record's width) about each spine point, in
// the plane the spine's direction turns +y's normal plane into (turned about y x d by the angle
// between them; straight down, the half turn about x).
struct SceneTubes {
    int branches = 0;
    Point viewpoint{};
    // The box starts inside out, so the first corner added replaces both limits.
    Point min{1e300, 1e300, 1e300}, max{-1e300, -1e300, -1e300};

    explicit SceneTubes(const std::string& scene) {
        std::istringstream lines(scene);
        std::string line;
        while (std::getline(lines, line)) {
            // Only a line that yields all three numbers ends here. If several do, the last one is
            // the viewpoint the mesh's camera is compared with.
            if (std::sscanf(line.c_str(), "\tposition %lf %lf %lf", &viewpoint[0], &viewpoint[1],
                            &viewpoint[2]) == 3)
                continue;
            Point a, b;
            double w = 0, w2 = 0;
            // A line counts as a branch only if all eight numbers were read. The second scale
            // number is read to complete that count, but the tube is built from the first alone,
            // so the box is right only while both are equal.
            if (std::sscanf(line.c_str(), "_vetka_ {spine [%lf %lf %lf, %lf %lf %lf]scale [%lf %lf]}", &a[0],
                            &a[1], &a[2], &b[0], &b[1], &b[2], &w, &w2) != 8)
                continue;
            ++branches;
            AddTube(a, b, w);
        }
    }

    void AddTube(const Point& a, const Point& b, double w) {
        Point d{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double length = std::hypot(d[0], d[1], d[2]);
        // The two spine points must differ, since the direction is divided by the distance between
        // them.
        for (double& c : d) c /= length;
        const Point axisRaw{d[2], 0.0, -d[0]};  // y x d
        const double sine = std::hypot(axisRaw[0], axisRaw[2]);
        // The sine is the horizontal length of d and never negative, so the angle runs from 0
        // (straight up) to pi (straight down). For d = (1, 0, 0) the axis is (0, 0, -1) and the
        // angle pi/2, which turns +y into +x as wanted.
        const double angle = std::atan2(sine, d[1]);
        // A vertical d has no y x d to normalise, and dividing by its zero length would spoil
        // every corner. Straight up, the angle is 0 and the choice of axis does not matter.
        const Point axis = sine > 0 ? Point{axisRaw[0] / sine, 0.0, axisRaw[2] / sine} : Point{1.0, 0.0, 0.0};
        const auto turn = [&](const Point& v) {  // Rodrigues' rotation of v about the axis
            const double c = std::cos(angle), s = std::sin(angle);
            const double dot = axis[0] * v[0] + axis[1] * v[1] + axis[2] * v[2];
            const Point cross{axis[1] * v[2] - axis[2] * v[1], axis[2] * v[0] - axis[0] * v[2],
                              axis[0] * v[1] - axis[1] * v[0]};
            Point r;
            for (int i = 0; i < 3; ++i) r[i] = v[i] * c + cross[i] * s + axis[i] * dot * (1 - c);
            return r;
        };
        // Turned +y would be d itself, so only the two directions across the tube are needed.
        // Straight down, x stays (1, 0, 0) and z becomes (0, 0, -1).
        const Point x = turn({1, 0, 0}), z = turn({0, 0, 1});
        for (const Point& end : {a, b}) {
            // Half the side of 0.02 on either side of the spine: a width of 3 puts the corners
            // 0.03 away. The eight corners are enough, because a straight tube reaches no further
            // than they do.
            for (const double sx : {-0.01 * w, 0.01 * w}) {
                for (const double sz : {-0.01 * w, 0.01 * w}) {
                    for (int i = 0; i < 3; ++i) {
                        const double v = end[i] + sx * x[i] + sz * z[i];
                        min[i] = std::min(min[i], v);
                        max[i] = std::max(max[i], v);
                    }
                }
            }
        }
    }
};

// What assimp reads of a mesh file as it is stored, without post-processing.
struct AssimpReading {
    // A figure that assimp's output lacks stays -1, so a missing camera line can't pass for the 0
    // cameras expected of OBJ and STL.
    long vertices = -1, faces = -1, cameras = -1;
    Point min{}, max{};
    Point camera{};
    std::string primitives;
};

AssimpReading ReadWithAssimp(const std::string& assimp, const std::string& file) {
    // The raw reading keeps assimp from joining or splitting vertices, which would change the
    // counts. The verbose one lists the node transforms the camera's place is taken from.
    const ProcessResult run = RunProcess({assimp, "info", file, "-r", "-v"});
    EXPECT_EQ(run.exitCode, 0) << file << run.err;
    AssimpReading reading;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        // Each pattern stores nothing unless its leading text matches, so every line can be
        // offered to all of them and figures already found are kept.
        std::sscanf(line.c_str(), "Vertices: %ld", &reading.vertices);
        std::sscanf(line.c_str(), "Faces: %ld", &reading.faces);
        std::sscanf(line.c_str(), "Cameras: %ld", &reading.cameras);
        std::sscanf(line.c_str(), "Minimum point (%lf %lf %lf)", &reading.min[0], &reading.min[1],
                    &reading.min[2]);
        std::sscanf(line.c_str(), "Maximum point (%lf %lf %lf)", &reading.max[0], &reading.max[1],
                    &reading.max[2]);
        if (line.rfind("Primitive Types:", 0) == 0)
            reading.primitives = line.substr(line.find_last_of(' ') + 1);
        const std::size_t t = line.find("T:[");
        // The first translation that is not zero is kept: nodes at the origin leave the camera
        // zero and the search goes on.
        if (t != std::string::npos && reading.camera == Point{})
            std::sscanf(line.c_str() + t, "T:[%lf %lf %lf]", &reading.camera[0], &reading.camera[1],
                        &reading.camera[2]);
    }
    return reading;
}

std::vector<std::string> GalleryTrees() {
    std::vector<std::string> trees;
    for (const auto& entry : std::filesystem::directory_iterator(TENDRIL_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".tdl" &&
            testenv::ReadFile(entry.path()).find("\nVRML=1") != std::string::npos)
            trees.push_back(entry.path().string());
    }
    // The directory is iterated in no fixed order; sorting makes each run take the trees in the
    // same one.
    std::sort(trees.begin(), trees.end());
    return trees;
}

TEST_F(MeshOutput, TheGalleryTreesAreValidGltfWithNeitherErrorsNorWarnings) {
    const std::string node = FindProgram("node");
    if (node.empty() || !std::filesystem::exists(TENDRIL_GLTF_VALIDATOR))
        GTEST_SKIP() << "no glTF validator: scripts/test.sh installs it into tests/.peers/";
    std::vector<std::string> arguments{node, TENDRIL_VALIDATE_GLTF_SCRIPT, TENDRIL_GLTF_VALIDATOR};
    const std::vector<std::string> trees = GalleryTrees();
    for (const std::string& tree : trees) {
        const std::string name = folder + "/" + std::filesystem::path(tree).stem().string();
        for (const char* extension : {".glb", ".gltf"}) {
            ASSERT_EQ(Render({tree, name + extension}).exitCode, 0) << name + extension;
            arguments.push_back(name + extension);
        }
    }
    const ProcessResult run = RunProcess(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream reports(run.out);
    std::string report;
    int files = 0;
    while (std::getline(reports, report)) {
        ++files;
        SCOPED_TRACE(report);
        // The text is matched byte for byte, so it depends on the report having no spaces and
        // giving errors just before warnings.
        EXPECT_NE(report.find("\"errors\":0,\"warnings\":0,"), std::string::npos);
        EXPECT_NE(report.find("\"totalTriangleCount\":"), std::string::npos);
    }
    // Two files for each tree: with three trees, six reports. A run that stopped early or printed
    // nothing would otherwise pass the loop above.
    EXPECT_EQ(files, static_cast<int>(2 * trees.size()));
}

TEST_F(MeshOutput, AssimpReadsTheScenesTubesInEveryFormat) {
    const std::string assimp = FindProgram("assimp");
    if (assimp.empty())
        GTEST_SKIP() << "no assimp installed (Debian package assimp-utils)";
    const std::vector<std::string> trees = GalleryTrees();
    ASSERT_GE(trees.size(), 2u);
    for (const std::string& tree : trees) {
        const std::string name = folder + "/" + std::filesystem::path(tree).stem().string();
        ASSERT_EQ(Render({tree, name + ".wrl"}).exitCode, 0);
        const SceneTubes scene(testenv::ReadFile(name + ".wrl"));
        // If the scene's lines no longer fitted the patterns of SceneTubes, this would fail,
        // rather than the meshes being compared with an empty scene.
        ASSERT_GT(scene.branches, 1000) << tree;
        // Each tube: twelve triangles; as stored, its faces' 24 corners (glTF shares them between a
        // face's two triangles) or every triangle's three (OBJ and STL).
        const std::map<std::string, long> verticesPerTube{
            {".glb", 24}, {".gltf", 24}, {".obj", 36}, {".stl", 36}};
        for (const auto& [extension, perTube] : verticesPerTube) {
            const std::string file = name + extension;
            SCOPED_TRACE(file);
            ASSERT_EQ(Render({tree, file}).exitCode, 0);
            const AssimpReading mesh = ReadWithAssimp(assimp, file);
            EXPECT_EQ(mesh.primitives, "triangles");
            // For 1500 branches this asks for 18000 faces, and below for 36000 vertices in glTF or
            // 54000 in OBJ and STL.
            EXPECT_EQ(mesh.faces, 12L * scene.branches);
            EXPECT_EQ(mesh.vertices, perTube * scene.branches);
            for (int i = 0; i < 3; ++i) {
                // The scene's numbers have six digits; the mesh's have a float's.
                EXPECT_NEAR(mesh.min[i], scene.min[i], 2e-4 * (1 + std::fabs(scene.min[i]))) << i;
                // The tolerance is absolute near zero and relative further out: 2e-4 at 0, and
                // 1e-3 at a coordinate of 4.
                EXPECT_NEAR(mesh.max[i], scene.max[i], 2e-4 * (1 + std::fabs(scene.max[i]))) << i;
            }
            // Both glTF extensions contain "gl" and the other two do not; only glTF is expected to
            // carry the scene's viewpoint as a camera.
            const bool gltf = extension.find("gl") != std::string::npos;
            EXPECT_EQ(mesh.cameras, gltf ? 1 : 0);
            if (gltf) {
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(mesh.camera[i], scene.viewpoint[i],
                                1e-5 * (1 + std::fabs(scene.viewpoint[i])))
                        << i;
            }
        }
    }
}

TEST_F(MeshOutput, MeshesAreRefusedOfPlaneDocumentsAndOfPlacesThatCannotBeWritten) {
    const std::string plane = Document("plane.tdl", "[Main]\naxiom=F+F\nsteps=0\n");
    const std::string tree =
        Document("tree.tdl", "[Main]\nVRML=1\naxiom=F[>F]F\nbend Dev=4\nbend Mul=1\nsteps=0\n");
    ASSERT_TRUE(testenv::WriteFile(folder + "/old.glb", "older mesh"));
    ASSERT_TRUE(std::filesystem::create_directory(folder + "/folder.stl"));
    const struct {
        std::vector<std::string> arguments;
        const char* reason;
    } cases[] = {
        {{plane, folder + "/old.glb"}, "\"VRML\" is not set"},
        {{tree, folder + "/x.jpg"},
         "OUTPUT must end in .wrl, .bmp, .png, .svg, .pdf, .glb, .gltf, .obj or .stl"},
        {{tree, folder + "/no/such/folder/x.obj"}, "can't write "},
        {{tree, folder + "/folder.stl"}, "can't write "},
        {{"--set", "axiom=F]", tree, folder + "/old.glb"}, "Too complex script!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const ProcessResult run = Render(c.arguments);
        // A document that fails to build exits with 1 and prints its reason on a second line,
        // while the refused requests exit with 2 and print one line.
        const bool buildFailed = std::string(c.reason) == "Too complex script!";
        EXPECT_EQ(run.exitCode, buildFailed ? 1 : 2);
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), buildFailed ? 2 : 1) << run.err;
    }
    // Two of the refused runs named this file as their output, one stopped by the document's kind
    // and one by its build. Neither may empty or replace it.
    EXPECT_EQ(testenv::ReadFile(folder + "/old.glb"), "older mesh");
    ASSERT_EQ(Render({tree, folder + "/old.glb"}).exitCode, 0);
    EXPECT_EQ(testenv::ReadFile(folder + "/old.glb").substr(0, 4), "glTF");
    EXPECT_FALSE(std::filesystem::exists(folder + "/tree.wrl"));  // a mesh writes no scene
}

}  // namespace
