// tendril-render's SVG output: a real SVG renderer draws it as the raster picture of the same
// document, it parses as XML, it stays small for the gallery's largest curves, and it follows the
// picture's failure rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/common/test_env.h"
#include "tests/document/image_server.h"
#include "tests/document/render/png_pixels.h"
#include "tests/tools/run_process.h"

namespace {

class SvgOutput : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(RegisterImageServerOnce()) << ORVIMAGE_MODULE_PATH;
        folder = testenv::MakeTempDir("svg");
    }

    ProcessResult Render(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), TENDRIL_RENDER_PATH);
        return RunProcess(arguments);
    }

    std::string folder;
};

// Each channel of every pixel as the mean of its 3 x 3 neighbourhood (clamped at the edges).
struct Averaged {
    int width, height;
    std::vector<int> values;

    explicit Averaged(const Pixels& p) : width(p.width), height(p.height), values(p.rgb.size()) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    int sum = 0;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) sum += p.rgb[Index(x + dx, y + dy, c)];
                    }
                    values[Index(x, y, c)] = (sum + 4) / 9;
                }
            }
        }
    }
    std::size_t Index(int x, int y, int c) const {
        return (static_cast<std::size_t>(std::clamp(y, 0, height - 1)) * width +
                std::clamp(x, 0, width - 1)) *
                   3 +
               c;
    }
};

// The largest difference, over the averaged pixels and channels of `a`, to the closest value of the
// same channel within `reach` pixels in `b`.
int LargestDifferenceWithin(const Averaged& a, const Averaged& b, int reach) {
    int largest = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                const int value = a.values[a.Index(x, y, c)];
                int closest = 256;
                for (int dy = -reach; dy <= reach; ++dy) {
                    for (int dx = -reach; dx <= reach; ++dx)
                        closest = std::min(closest, std::abs(value - b.values[b.Index(x + dx, y + dy, c)]));
                }
                largest = std::max(largest, closest);
            }
        }
    }
    return largest;
}

// The ink of a picture: the sum of every channel's distance from the top left pixel's (background).
double Ink(const Pixels& p) {
    double ink = 0;
    for (std::size_t i = 0; i < p.rgb.size(); ++i) ink += std::abs(p.rgb[i] - p.rgb[i % 3]);
    return ink;
}

// Plain lines are hard-edged in both pictures and must give the very same pixels. An antialiased
// line of the raster differs from an exact renderer's in two bounded ways. Its edge is a linear
// ramp 1.5 pixels wide sampled at pixel corners, where the renderer takes the area each pixel
// covers: the same ink across the line, spread over different pixels, which a 3 x 3 mean evens out.
// And its scan runs along the major axis from the column of its start point to one column past its
// end point, or for lines up to 2.5 pixels wide as far as the end's column or one short of it, so
// its ends and the corners where two lines meet lie up to 2 pixels from the exact ones that the
// polylines join, and overlapping scans blend twice. So each averaged pixel must be matched within
// 48 of 255 levels by an averaged pixel at most 2 pixels away in the other picture, both ways, and
// the total ink must agree within 16 %: with lines of 2.6 to 4.4 pixels, as here, a column more or
// less at every end moves up to 15 % of it. (Found: at most 44 levels, at the corners of the
// narrow dragon. A width a thinning level off, a missing opacity, another colour or a picture
// moved by 3 pixels are far outside; plain lines catch any shift at all.)
constexpr int kAveragedLevels = 48;
constexpr int kReach = 2;
constexpr double kInkShare = 0.16;

TEST_F(SvgOutput, ARealRendererDrawsTheRasterPicture) {
    const std::string renderer = FindProgram("rsvg-convert");
    if (renderer.empty())
        GTEST_SKIP() << "no SVG renderer installed (Debian package librsvg2-bin)";
    const std::string picture =
        "[Main]\nImage Width=80\nImage Height=60\nBackgr Color=15790320\n"
        "Line Color=1984110\nangle Mul=0\nangle Dev=1\nturn Mul=1\n";
    const std::string square = "axiom=F+F+F+F\nsteps=0\nturn Dev=2\n";
    const std::string snowflake = "axiom=F++F++F\nnewf=F-F++F-F\nsteps=2\nturn Dev=3\n";
    const std::string dragon = "axiom=FX\nnewf=F\nnewx=X+YF+\nnewy=-FX-Y\nsteps=6\nturn Dev=2\n";
    const std::string plant =
        "axiom=X\nnewf=FF\nnewx=F-[[X]+X]+F[+FX]-X\nsteps=3\nturn Mul=25\nturn Dev=180\n"
        "WidthRequr=1\nBranches=2\n";
    const struct {
        const char* what;
        std::string settings;
        bool antialiased;
    } cases[] = {
        {"square, 4 wide", square + "Line Width=4\n", true},
        {"snowflake, 1.5 wide", snowflake + "Line Width=1.5\n", true},
        {"snowflake, 3 wide", snowflake + "Line Width=3\n", true},
        {"dragon, 1 wide", dragon + "Line Width=1\n", true},
        {"dragon, 2.5 wide", dragon + "Line Width=2.5\n", true},
        {"plant thinning from 8", plant + "Line Width=8\n", true},
        {"plant thinning from 6", plant + "Line Width=6\n", true},
        {"square, plain 1", square + "Line Width=1\n", false},
        {"square, plain 2 (the pen reaches further right and down)", square + "Line Width=2\n", false},
        {"square, plain 3", square + "Line Width=3\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = folder + "/picture.tdl";
        ASSERT_TRUE(testenv::WriteFile(
            document, picture + c.settings + "Antialiasing=" + (c.antialiased ? "1" : "0") + "\n"));
        ASSERT_EQ(Render({document, folder + "/raster.png"}).exitCode, 0);
        ASSERT_EQ(Render({document, folder + "/vector.svg"}).exitCode, 0);
        ASSERT_EQ(RunProcess({renderer, folder + "/vector.svg", "-o", folder + "/vector.png"}).exitCode, 0);
        const Pixels raster = DecodePng(testenv::ReadFile(folder + "/raster.png"));
        const Pixels vector = DecodeOpaquePng(testenv::ReadFile(folder + "/vector.png"));
        ASSERT_EQ(vector.width, raster.width);
        ASSERT_EQ(vector.height, raster.height);
        if (!c.antialiased) {
            EXPECT_TRUE(vector == raster);
            continue;
        }
        const Averaged a(raster), b(vector);
        EXPECT_LE(LargestDifferenceWithin(a, b, kReach), kAveragedLevels);
        EXPECT_LE(LargestDifferenceWithin(b, a, kReach), kAveragedLevels);
        EXPECT_NEAR(Ink(vector) / Ink(raster), 1.0, kInkShare);
    }
}

TEST_F(SvgOutput, TheDragonAt17StepsIsAFewPathsUnder2MBAndParses) {
    const std::string checker = FindProgram("xmllint");
    if (checker.empty())
        GTEST_SKIP() << "no XML checker installed (Debian package libxml2-utils)";
    const std::string output = folder + "/dragon.svg";
    ASSERT_EQ(Render({"--set", "steps=17", TENDRIL_EXAMPLES_DIR "/dragon-curve.tdl", output}).exitCode, 0);
    const std::string text = testenv::ReadFile(output);
    EXPECT_LT(text.size(), 2u * 1024 * 1024);
    std::size_t paths = 0;
    for (std::size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1))
        ++paths;
    EXPECT_EQ(paths, 1u);
    const ProcessResult checked = RunProcess({checker, "--noout", output});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_EQ(checked.err, "");
}

TEST_F(SvgOutput, FormatAndSizeAskForAnSvgWhateverTheName) {
    const std::string output = folder + "/thumbnail";
    ASSERT_EQ(Render({"--new", "--format", "svg", "--size", "64", output}).exitCode, 0);
    const std::string text = testenv::ReadFile(output);
    EXPECT_EQ(text.find("<?xml"), 0u);
    EXPECT_NE(text.find("width=\"64\" height=\"48\" viewBox=\"0 0 64 48\""), std::string::npos);  // 400 x 300
}

TEST_F(SvgOutput, FailsAsAPictureDoesAndWritesNothing) {
    const std::string output = folder + "/kept.svg";
    ASSERT_TRUE(testenv::WriteFile(output, "old"));
    const struct {
        const char* what;
        std::string settings;
        int exitCode;
        const char* says;
    } cases[] = {
        {"expansion over the limit", "axiom=F\nnewf=FF\nsteps=20\n", 1, "Too complex script!\n"},
        {"a zero denominator", "turn Dev=0\n", 1, "Too complex script!\n"},
        {"an unmatched bracket", "axiom=F[F\n", 1, "Too complex script!\n"},
        {"no pixels", "Image Width=0\n", 2, "can't make a picture of 0 x"},
        {"a scene", "VRML=1\n", 2, "\"VRML\" is set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = folder + "/bad.tdl";
        ASSERT_TRUE(testenv::WriteFile(document, "[Main]\n" + c.settings));
        const ProcessResult run = Render({document, output});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(testenv::ReadFile(output), "old");
    }
    const ProcessResult unwritable = Render({"--new", folder + "/no/such/folder/x.svg"});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.err.find("can't write"), std::string::npos) << unwritable.err;
}

}  // namespace
