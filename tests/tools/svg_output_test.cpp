// tendril-render's SVG output: a real SVG renderer draws it as the raster picture of the same
// document, it parses as XML, it stays small for the gallery's largest curves, and it follows the
// picture's failure rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/types.h"
#include "tests/common/test_env.h"
#include "tests/document/image_server.h"
#include "tests/document/render/png_pixels.h"
#include "tests/tools/render_tool_fixture.h"
#include "tests/tools/run_process.h"

namespace {

class SvgOutput : public RenderToolFixture {
  protected:
    SvgOutput() : RenderToolFixture("svg") {}
};

constexpr COLORREF kBackground = 15790320, kLine = 1984110;

// How far every pixel has gone from the background towards the line colour, from 0 to 1: its
// projection on the straight line between the two colours, where every blend of them lies.
struct Coverage {
    std::vector<double> share;
    int offBlend = 0;  // the largest distance, in levels of a channel, of a pixel from that line

    explicit Coverage(const Pixels& p) : share(p.rgb.size() / 3) {
        const int bg[3] = {GetRValue(kBackground), GetGValue(kBackground), GetBValue(kBackground)};
        const int span[3] = {GetRValue(kLine) - bg[0], GetGValue(kLine) - bg[1], GetBValue(kLine) - bg[2]};
        const double length2 = span[0] * span[0] + span[1] * span[1] + span[2] * span[2];
        for (std::size_t i = 0; i < share.size(); ++i) {
            double dot = 0;
            for (int c = 0; c < 3; ++c) dot += (p.rgb[i * 3 + c] - bg[c]) * span[c];
            share[i] = std::clamp(dot / length2, 0.0, 1.0);
            for (int c = 0; c < 3; ++c) {
                const double off = std::abs(p.rgb[i * 3 + c] - bg[c] - share[i] * span[c]);
                offBlend = std::max(offBlend, static_cast<int>(std::lround(off)));
            }
        }
    }

    double Ink() const {
        double ink = 0;
        for (const double s : share) ink += s;
        return ink;
    }

    // The pixels with at least this share.
    std::vector<bool> AtLeast(double least) const {
        std::vector<bool> mask(share.size());
        for (std::size_t i = 0; i < share.size(); ++i) mask[i] = share[i] >= least;
        return mask;
    }
};

// The pixels that have the line colour itself, each channel within a level.
std::vector<bool> FullColour(const Pixels& p) {
    std::vector<bool> mask(p.rgb.size() / 3);
    const int colour[3] = {GetRValue(kLine), GetGValue(kLine), GetBValue(kLine)};
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] = true;
        for (int c = 0; c < 3; ++c) mask[i] = mask[i] && std::abs(p.rgb[i * 3 + c] - colour[c]) <= 1;
    }
    return mask;
}

// How far, in pixels along either axis, the pixel of `a` farthest from `b` is from b's closest pixel;
// kFar when that is kFar or more, or `b` has none.
constexpr int kFar = 6;
int Farthest(const std::vector<bool>& a, const std::vector<bool>& b, int width, int height) {
    const auto near = [&](int x, int y, int reach) {
        for (int v = std::max(0, y - reach); v <= std::min(height - 1, y + reach); ++v) {
            for (int u = std::max(0, x - reach); u <= std::min(width - 1, x + reach); ++u) {
                if (b[static_cast<std::size_t>(v) * width + u])
                    return true;
            }
        }
        return false;
    };
    int farthest = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!a[static_cast<std::size_t>(y) * width + x])
                continue;
            while (farthest < kFar && !near(x, y, farthest)) ++farthest;
        }
    }
    return farthest;
}

// The ink the raster's antialiased line of width w lays across itself, in pixels: its width from 2.5
// on (full colour within (w - 1.5) / 2 of the line, then a linear ramp to 0 over 1.5 pixels); below
// that the same ramp peaks at 0.4 w, so a thin raster line is fainter than the line colour, which
// the SVG draws it in. Below 1.5 the full part is gone and the ramp starts (w + 1.5) / 2 out.
double RasterInkAcross(double w) {
    if (w >= 2.5)
        return w;
    const double peak = 0.4 * w;
    return w >= 1.5 ? peak * w : peak / 1.5 * (w + 1.5) * (w + 1.5) / 4.0;
}

// Plain lines are hard-edged in both pictures and must give the very same pixels. Antialiased ones
// are drawn with coverage in the raster and by area in the renderer, fully opaque in the line colour,
// and must agree as follows.
// - Places: every pixel of at least kInked share in the raster lies within 1 pixel of one in the SVG
//   picture (the raster's ramp reaches 0.75 pixels past the exact edge); the other way round within
//   3, as miters stick out at sharp corners and thin raster lines stop up to 2 columns short of
//   their ends. (Found: 1 and 3; a picture moved by 2 or 3 pixels gives 2 or more the first way.)
// - Widths: the SVG's ink over the raster's is the width over RasterInkAcross(width), within 12 %:
//   overlaps blend twice in the raster and once in one path, ends differ by a column, and the
//   plants' thinnest branches are fainter than their first width says. (Found: at most 6.3 %, the
//   narrow dragon; a thinning level off either way, or a stroke opacity of .6, is 24 % or more.)
// - Colour: every raster pixel of the line colour itself (the core of a line of 2.5 pixels or more)
//   is within 2 pixels of such a pixel of the SVG's, as the raster's scan runs a column past a
//   line's end (found: 2), and every SVG pixel is a blend of the background and the line colour.
constexpr double kInked = 0.1;
constexpr int kVectorReach = 3;
constexpr double kInkShare = 0.12;
constexpr int kFullReach = 2;

TEST_F(SvgOutput, ARealRendererDrawsTheRasterPicture) {
    const std::string renderer = FindProgram("rsvg-convert");
    if (renderer.empty())
        GTEST_SKIP() << "no SVG renderer installed (Debian package librsvg2-bin)";
    const std::string picture =
        "[Main]\nImage Width=200\nImage Height=150\nBackgr Color=" + std::to_string(kBackground) +
        "\nLine Color=" + std::to_string(kLine) + "\nangle Mul=0\nangle Dev=1\nturn Mul=1\n";
    const std::string square = "axiom=F+F+F+F\nsteps=0\nturn Dev=2\n";
    const std::string snowflake = "axiom=F++F++F\nnewf=F-F++F-F\nsteps=2\nturn Dev=3\n";
    const std::string dragon = "axiom=FX\nnewf=F\nnewx=X+YF+\nnewy=-FX-Y\nsteps=6\nturn Dev=2\n";
    const std::string plant =
        "axiom=X\nnewf=FF\nnewx=F-[[X]+X]+F[+FX]-X\nsteps=3\nturn Mul=25\nturn Dev=180\n"
        "WidthRequr=1\nBranches=2\n";
    const struct {
        const char* what;
        std::string settings;
        const char* width;
        bool antialiased;
    } cases[] = {
        {"square, 4 wide", square, "4", true},
        {"snowflake, 1.5 wide", snowflake, "1.5", true},
        {"snowflake, 3 wide", snowflake, "3", true},
        {"dragon, 1 wide", dragon, "1", true},
        {"dragon, 2.5 wide", dragon, "2.5", true},
        {"plant thinning from 8", plant, "8", true},
        {"plant thinning from 6", plant, "6", true},
        {"square, plain 1", square, "1", false},
        {"square, plain 2 (the pen reaches further right and down)", square, "2", false},
        {"square, plain 3", square, "3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = folder + "/picture.tdl";
        ASSERT_TRUE(testenv::WriteFile(document, picture + c.settings + "Line Width=" + c.width +
                                                     "\nAntialiasing=" + (c.antialiased ? "1" : "0") + "\n"));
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
        const int w = raster.width, h = raster.height;
        const Coverage r(raster), v(vector);
        EXPECT_LE(Farthest(r.AtLeast(kInked), v.AtLeast(kInked), w, h), 1);
        EXPECT_LE(Farthest(v.AtLeast(kInked), r.AtLeast(kInked), w, h), kVectorReach);
        const double width = std::stod(c.width);
        EXPECT_NEAR(v.Ink() / r.Ink() * RasterInkAcross(width) / width, 1.0, kInkShare);
        EXPECT_LE(Farthest(FullColour(raster), FullColour(vector), w, h), kFullReach);
        EXPECT_LE(v.offBlend, 1);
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
        {"expansion over the limit", "axiom=F\nnewf=FF\nsteps=20\n", 1,
         "Too complex script!\nthe expansion reached the limit of 524288 commands (\"steps\" is 20)\n"},
        {"a zero denominator", "turn Dev=0\n", 1,
         "Too complex script!\n\"turn Dev\" is 0: an angle's denominator must not be zero\n"},
        {"an unmatched bracket", "axiom=F[F\n", 1,
         "Too complex script!\ncharacter 2 of \"axiom\", \"[\", has no matching \"]\"\n"},
        {"no pixels", "Image Width=0\n", 2, "can't make a picture of 0 x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = folder + "/bad.tdl";
        ASSERT_TRUE(testenv::WriteFile(document, "[Main]\n" + c.settings));
        const ProcessResult run = Render({document, output});
        EXPECT_EQ(run.exitCode, c.exitCode);
        if (c.exitCode == 1) {
            EXPECT_EQ(run.err, c.says);  // the program's message, then the cause
        } else {
            EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        }
        EXPECT_EQ(testenv::ReadFile(output), "old");
    }
    const ProcessResult unwritable = Render({"--new", folder + "/no/such/folder/x.svg"});
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.err.find("can't write"), std::string::npos) << unwritable.err;
}

}  // namespace
