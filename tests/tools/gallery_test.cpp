// Every document of the gallery renders, a VRML 2.0 browser loads the gallery's scenes and an SVG
// renderer draws its pictures written as SVG.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

#include "tests/common/test_env.h"
#include "tests/document/image_server.h"
#include "tests/document/render/png_pixels.h"
#include "tests/tools/run_process.h"

namespace {

std::vector<std::string> GalleryDocuments() {
    std::vector<std::string> documents;
    for (const auto& entry : std::filesystem::directory_iterator(TENDRIL_EXAMPLES_DIR)) {
        if (entry.path().extension() == ".tdl")
            documents.push_back(entry.path().string());
    }
    std::sort(documents.begin(), documents.end());
    return documents;
}

bool IsScene(const std::string& document) {
    return testenv::ReadFile(document).find("\nVRML=1") != std::string::npos;
}

class Gallery : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(RegisterImageServerOnce()) << ORVIMAGE_MODULE_PATH; }
};

TEST_F(Gallery, EveryDocumentRenders) {
    const std::vector<std::string> documents = GalleryDocuments();
    EXPECT_GE(documents.size(), 14u);
    const std::string folder = testenv::MakeTempDir("gallery");
    for (const std::string& document : documents) {
        const std::string name = std::filesystem::path(document).stem().string();
        const std::string output = folder + "/" + name + (IsScene(document) ? ".wrl" : ".png");
        const ProcessResult run = RunProcess({TENDRIL_RENDER_PATH, document, output});
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
        if (IsScene(document)) {
            EXPECT_GT(testenv::ReadFile(output).size(), 1000u) << name;
        } else {
            const Pixels pixels = DecodePng(testenv::ReadFile(output));
            // Something was drawn: not every pixel is the background's.
            EXPECT_NE(std::count(pixels.rgb.begin(), pixels.rgb.end(), pixels.rgb.front()),
                      static_cast<std::ptrdiff_t>(pixels.rgb.size()))
                << name;
        }
    }
}

TEST_F(Gallery, AVrmlBrowserLoadsTheScenesWithoutComplaint) {
    const std::string loader = FindProgram("tovrmlx3d");
    if (loader.empty())
        GTEST_SKIP() << "no VRML 2.0 browser installed (Debian package view3dscene)";
    const std::string folder = testenv::MakeTempDir("browser");
    int scenes = 0;
    for (const std::string& document : GalleryDocuments()) {
        if (!IsScene(document))
            continue;
        ++scenes;
        const std::string scene = folder + "/" + std::filesystem::path(document).stem().string() + ".wrl";
        ASSERT_EQ(RunProcess({TENDRIL_RENDER_PATH, document, scene}).exitCode, 0);
        const ProcessResult loaded = RunProcess({loader, scene, "--encoding", "classic"});
        EXPECT_EQ(loaded.exitCode, 0) << scene;
        EXPECT_EQ(loaded.err, "") << scene;
        EXPECT_NE(loaded.out.find("Extrusion"), std::string::npos) << scene;
    }
    EXPECT_GE(scenes, 2);
}

// Where a picture has something other than its background (the top left pixel): the least and the
// largest column and row.
std::array<int, 4> InkBounds(const Pixels& p) {
    std::array<int, 4> bounds{p.width, p.height, -1, -1};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.At(x, y) != p.At(0, 0))
                bounds = {std::min(bounds[0], x), std::min(bounds[1], y), std::max(bounds[2], x),
                          std::max(bounds[3], y)};
        }
    }
    return bounds;
}

// Every picture of the gallery as SVG: a well-formed XML file that a real SVG renderer draws without
// complaint, on the same background and over the same part of the image as the raster picture, give
// or take the 2 pixels by which the raster's antialiased lines run past their ends or stop short.
TEST_F(Gallery, AnSvgRendererDrawsThePicturesWhereTheRasterIs) {
    const std::string checker = FindProgram("xmllint"), renderer = FindProgram("rsvg-convert");
    if (checker.empty() || renderer.empty())
        GTEST_SKIP()
            << "no XML checker or SVG renderer installed (Debian packages libxml2-utils, librsvg2-bin)";
    const std::string folder = testenv::MakeTempDir("svg-gallery");
    for (const std::string& document : GalleryDocuments()) {
        if (IsScene(document))
            continue;
        const std::string name = folder + "/" + std::filesystem::path(document).stem().string();
        SCOPED_TRACE(name);
        ASSERT_EQ(RunProcess({TENDRIL_RENDER_PATH, document, name + ".svg"}).exitCode, 0);
        ASSERT_EQ(RunProcess({TENDRIL_RENDER_PATH, document, name + ".png"}).exitCode, 0);
        const ProcessResult checked = RunProcess({checker, "--noout", name + ".svg"});
        EXPECT_EQ(checked.exitCode, 0);
        EXPECT_EQ(checked.err, "");
        const ProcessResult drawn = RunProcess({renderer, name + ".svg", "-o", name + ".svg.png"});
        EXPECT_EQ(drawn.exitCode, 0);
        EXPECT_EQ(drawn.err, "");
        const Pixels raster = DecodePng(testenv::ReadFile(name + ".png"));
        const Pixels vector = DecodeOpaquePng(testenv::ReadFile(name + ".svg.png"));
        ASSERT_EQ(vector.width, raster.width);
        ASSERT_EQ(vector.height, raster.height);
        EXPECT_EQ(vector.At(0, 0), raster.At(0, 0));
        const std::array<int, 4> want = InkBounds(raster), got = InkBounds(vector);
        for (int side = 0; side < 4; ++side) EXPECT_NEAR(got[side], want[side], 2) << side;
    }
}

}  // namespace
