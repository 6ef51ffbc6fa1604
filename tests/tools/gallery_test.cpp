// Every document of the gallery renders, and a VRML 2.0 browser loads the gallery's scenes.
#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
