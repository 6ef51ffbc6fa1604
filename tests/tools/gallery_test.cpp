// Every document of the gallery renders and gets a thumbnail, a VRML 2.0 browser loads the gallery's
// scenes and sees them where their pictures draw them, and an SVG renderer draws its pictures written
// as SVG.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "tests/common/test_env.h"
#include "tests/document/image_server.h"
#include "tests/document/render/png_pixels.h"
#include "tests/tools/run_process.h"
#include "tests/tools/thumbnailer_entry.h"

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

// Something was drawn: not every pixel is the background's.
bool HasInk(const Pixels& pixels) {
    return !pixels.rgb.empty() && std::count(pixels.rgb.begin(), pixels.rgb.end(), pixels.rgb.front()) !=
                                      static_cast<std::ptrdiff_t>(pixels.rgb.size());
}

// Every document draws its picture; a 3-D one writes its scene too.
TEST_F(Gallery, EveryDocumentRenders) {
    const std::vector<std::string> documents = GalleryDocuments();
    EXPECT_GE(documents.size(), 14u);
    const std::string folder = testenv::MakeTempDir("gallery");
    for (const std::string& document : documents) {
        const std::string name = folder + "/" + std::filesystem::path(document).stem().string();
        SCOPED_TRACE(name);
        const ProcessResult run = RunProcess({TENDRIL_RENDER_PATH, document, name + ".png"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(HasInk(DecodePng(testenv::ReadFile(name + ".png"))));
        if (IsScene(document)) {
            ASSERT_EQ(RunProcess({TENDRIL_RENDER_PATH, document, name + ".wrl"}).exitCode, 0);
            EXPECT_GT(testenv::ReadFile(name + ".wrl").size(), 1000u);
        }
    }
}

// The thumbnailer entry's own command, as a file manager runs it: every document gets a thumbnail
// fitted into the size asked for, 3-D ones too, and nothing is written beside the document.
TEST_F(Gallery, EveryDocumentGetsAThumbnail) {
    const std::string folder = testenv::MakeTempDir("thumbnails");
    int scenes = 0;
    for (const std::string& original : GalleryDocuments()) {
        const std::string name = std::filesystem::path(original).stem().string();
        SCOPED_TRACE(name);
        const std::string beside = folder + "/" + name;
        ASSERT_TRUE(std::filesystem::create_directory(beside));
        const std::string document = beside + "/" + name + ".tdl", thumbnail = folder + "/" + name + ".png";
        ASSERT_TRUE(testenv::WriteFile(document, testenv::ReadFile(original)));
        const std::vector<std::string> command =
            ThumbnailerCommand(TENDRIL_THUMBNAILER_ENTRY, TENDRIL_RENDER_PATH, "128", document, thumbnail);
        ASSERT_FALSE(command.empty());
        const ProcessResult run = RunProcess(command);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const Pixels pixels = DecodePng(testenv::ReadFile(thumbnail));
        EXPECT_EQ(std::max(pixels.width, pixels.height), 128);
        EXPECT_TRUE(HasInk(pixels));
        EXPECT_EQ(testenv::NamesIn(beside), std::vector<std::string>{name + ".tdl"});
        scenes += IsScene(original) ? 1 : 0;
    }
    EXPECT_GE(scenes, 2);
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

// Per pixel: whether it differs from the background (the top left pixel) by more than a faint shade.
std::vector<bool> Drawn(const Pixels& p) {
    std::vector<bool> drawn(static_cast<std::size_t>(p.width) * p.height);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            int difference = 0;
            for (int c = 0; c < 3; ++c) difference += std::abs(p.At(x, y)[c] - p.At(0, 0)[c]);
            drawn[static_cast<std::size_t>(y) * p.width + x] = difference > 30;
        }
    }
    return drawn;
}

// The share of the drawn pixels of `a` that lie within `reach` pixels, along either axis, of a drawn
// pixel of `b`, both of `width` x `height`.
double ShareNear(const std::vector<bool>& a, const std::vector<bool>& b, int width, int height, int reach) {
    long drawn = 0, near = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!a[static_cast<std::size_t>(y) * width + x])
                continue;
            ++drawn;
            bool found = false;
            for (int v = std::max(0, y - reach); v <= std::min(height - 1, y + reach) && !found; ++v)
                for (int u = std::max(0, x - reach); u <= std::min(width - 1, x + reach) && !found; ++u)
                    found = b[static_cast<std::size_t>(v) * width + u];
            near += found ? 1 : 0;
        }
    }
    return drawn == 0 ? 0.0 : static_cast<double>(near) / drawn;
}

// A VRML 2.0 browser's own view of each gallery scene from its viewpoint, at the document's size, lies
// where the scene's picture draws the branches: every pixel the browser draws is within 2 pixels of
// one the picture draws, and all but 1 % of the picture's are within 3 of the browser's (its hairlines
// and square pens reach a little further). Found: 100 % and at least 99.4 %.
TEST_F(Gallery, AVrmlBrowserSeesTheScenesWhereTheirPicturesDrawThem) {
    const std::string browser = FindProgram("view3dscene"), display = FindProgram("xvfb-run");
    if (browser.empty() || display.empty())
        GTEST_SKIP() << "no VRML 2.0 browser or virtual display (Debian packages view3dscene, xvfb)";
    const std::string folder = testenv::MakeTempDir("browser-view");
    int scenes = 0;
    for (const std::string& document : GalleryDocuments()) {
        if (!IsScene(document))
            continue;
        ++scenes;
        const std::string name = folder + "/" + std::filesystem::path(document).stem().string();
        SCOPED_TRACE(name);
        ASSERT_EQ(RunProcess({TENDRIL_RENDER_PATH, document, name + ".wrl"}).exitCode, 0);
        ASSERT_EQ(
            RunProcess({TENDRIL_RENDER_PATH, "--set", "Antialiasing=0", document, name + ".png"}).exitCode,
            0);
        const Pixels picture = DecodePng(testenv::ReadFile(name + ".png"));
        const std::string size = std::to_string(picture.width) + "x" + std::to_string(picture.height);
        const ProcessResult shot =
            RunProcess({display, "-a", "-s", "-screen 0 1024x1024x24", browser, name + ".wrl", "--geometry",
                        size, "--screenshot", "0", name + ".seen.png"});
        ASSERT_EQ(shot.exitCode, 0) << shot.err;
        const Pixels seen = DecodeOpaquePng(testenv::ReadFile(name + ".seen.png"));
        ASSERT_EQ(seen.width, picture.width);
        ASSERT_EQ(seen.height, picture.height);
        const std::vector<bool> ours = Drawn(picture), theirs = Drawn(seen);
        EXPECT_EQ(ShareNear(theirs, ours, seen.width, seen.height, 2), 1.0);
        EXPECT_GE(ShareNear(ours, theirs, seen.width, seen.height, 3), 0.99);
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
