#include "tests/tools/vector_picture_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/types.h"

namespace {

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

}  // namespace

std::vector<VectorCase> VectorCases() {
    const std::string picture =
        "[Main]\nImage Width=200\nImage Height=150\nBackgr Color=" + std::to_string(kBackground) +
        "\nLine Color=" + std::to_string(kLine) + "\nangle Mul=0\nangle Dev=1\nturn Mul=1\n";
    const std::string square = picture + "axiom=F+F+F+F\nsteps=0\nturn Dev=2\n";
    const std::string snowflake = picture + "axiom=F++F++F\nnewf=F-F++F-F\nsteps=2\nturn Dev=3\n";
    const std::string dragon = picture + "axiom=FX\nnewf=F\nnewx=X+YF+\nnewy=-FX-Y\nsteps=6\nturn Dev=2\n";
    const std::string plant =
        picture +
        "axiom=X\nnewf=FF\nnewx=F-[[X]+X]+F[+FX]-X\nsteps=3\nturn Mul=25\nturn Dev=180\n"
        "WidthRequr=1\nBranches=2\n";
    std::vector<VectorCase> cases = {
        {"square, 4 wide", square, 4, true},
        {"snowflake, 1.5 wide", snowflake, 1.5, true},
        {"snowflake, 3 wide", snowflake, 3, true},
        {"dragon, 1 wide", dragon, 1, true},
        {"dragon, 2.5 wide", dragon, 2.5, true},
        {"plant thinning from 8", plant, 8, true},
        {"plant thinning from 6", plant, 6, true},
        {"square, plain 1", square, 1, false},
        {"square, plain 2 (the pen reaches further right and down)", square, 2, false},
        {"square, plain 3", square, 3, false},
        {"dragon, plain 2 (open: square ends)", dragon, 2, false},
    };
    for (VectorCase& c : cases) {
        std::string width = std::to_string(c.width);
        width.erase(width.find_last_not_of('0') + 1);
        c.document += "Line Width=" + width + "\nAntialiasing=" + (c.antialiased ? "1" : "0") + "\n";
    }
    return cases;
}

void ExpectVectorMatchesRaster(const Pixels& raster, const Pixels& vector, const VectorCase& c) {
    ASSERT_EQ(vector.width, raster.width);
    ASSERT_EQ(vector.height, raster.height);
    if (!c.antialiased) {
        EXPECT_TRUE(vector == raster);
        return;
    }
    const int w = raster.width, h = raster.height;
    const Coverage r(raster), v(vector);
    EXPECT_LE(Farthest(r.AtLeast(kInked), v.AtLeast(kInked), w, h), 1);
    EXPECT_LE(Farthest(v.AtLeast(kInked), r.AtLeast(kInked), w, h), kVectorReach);
    EXPECT_NEAR(v.Ink() / r.Ink() * RasterInkAcross(c.width) / c.width, 1.0, kInkShare);
    EXPECT_LE(Farthest(FullColour(raster), FullColour(vector), w, h), kFullReach);
    EXPECT_LE(v.offBlend, 1);
}
