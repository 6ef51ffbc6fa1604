// tendril-render's growth animations, GIF and WebP, read back by Pillow and by ImageMagick as a
// user's tools read them: their frames, delays and loops, the picture growing in turtle order, each
// frame after the first only its changed rectangle, and the last frame the still picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/test_env.h"
#include "tests/document/render/png_pixels.h"
#include "tests/tools/render_tool_fixture.h"
#include "tests/tools/run_process.h"

namespace {

class AnimationOutput : public RenderToolFixture {
  protected:
    AnimationOutput() : RenderToolFixture("animation") {}

    void SetUp() override {
        RenderToolFixture::SetUp();
        python = FindProgram("python3").empty() ? "" : "/usr/bin/python3";
        const bool pillow = !python.empty() && RunProcess({python, "-c", "import PIL"}).exitCode == 0;
        if (!pillow || FindProgram("identify").empty() || FindProgram("convert").empty())
            GTEST_SKIP() << "Pillow or ImageMagick missing (Debian packages python3-pil, imagemagick)";
    }

    std::string python;
};

// An animation as a reader shows it.
struct Shown {
    int frames = 0;
    int loop = -2;                   // Pillow's: 0 for ever, -1 once (not said)
    std::vector<int> delays;         // milliseconds
    std::vector<Pixels> pictures;    // what is shown with each frame
    std::vector<std::string> areas;  // ImageMagick's: each frame's own rectangle, "WxH+X+Y"
};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

Shown ReadWithPillow(const std::string& python, const std::string& file, const std::string& prefix) {
    Shown shown;
    const ProcessResult read =
        RunProcess({python, TENDRIL_TOOLS_TEST_DIR "/read_animation.py", file, prefix});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    for (const std::string& line : Split(read.out, '\n')) {
        std::vector<std::string> words = Split(line, ' ');
        if (words.size() >= 2 && words[0] == "frames")
            shown.frames = std::stoi(words[1]);
        if (words.size() >= 2 && words[0] == "loop")
            shown.loop = std::stoi(words[1]);
        if (!words.empty() && words[0] == "durations")
            for (std::size_t i = 1; i < words.size(); ++i) shown.delays.push_back(std::stoi(words[i]));
    }
    for (int i = 0; i < shown.frames; ++i)
        shown.pictures.push_back(
            DecodeOpaquePng(testenv::ReadFile(prefix + "-" + std::to_string(i) + ".png")));
    return shown;
}

Shown ReadWithImageMagick(const std::string& file, const std::string& prefix) {
    Shown shown;
    const ProcessResult identify = RunProcess({FindProgram("identify"), "-format", "%T %wx%h%X%Y|", file});
    EXPECT_EQ(identify.exitCode, 0) << identify.err;
    for (const std::string& frame : Split(identify.out, '|')) {
        const std::vector<std::string> words = Split(frame, ' ');
        shown.delays.push_back(std::stoi(words.at(0)) * 10);
        shown.areas.push_back(words.at(1));
    }
    shown.frames = static_cast<int>(shown.delays.size());
    const ProcessResult convert =
        RunProcess({FindProgram("convert"), file, "-coalesce", "+adjoin", prefix + "-%d.png"});
    EXPECT_EQ(convert.exitCode, 0) << convert.err;
    for (int i = 0; i < shown.frames; ++i)
        shown.pictures.push_back(
            DecodeOpaquePng(testenv::ReadFile(prefix + "-" + std::to_string(i) + ".png")));
    return shown;
}

// Pixels of a picture that are not its top left pixel's colour, the background.
std::size_t Inked(const Pixels& p) {
    std::size_t inked = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) inked += p.At(x, y) != p.At(0, 0);
    return inked;
}

// The mean difference of two pictures of the same size in levels of a channel, over blocks of 4 x 4
// pixels: what the eye sees of a dithered picture.
double BlockDifference(const Pixels& a, const Pixels& b) {
    double total = 0;
    int blocks = 0;
    for (int y = 0; y + 4 <= a.height; y += 4) {
        for (int x = 0; x + 4 <= a.width; x += 4, ++blocks) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int v = y; v < y + 4; ++v)
                    for (int u = x; u < x + 4; ++u) sum += a.At(u, v)[c] - b.At(u, v)[c];
                total += std::abs(sum) / 16.0 / 3.0;
            }
        }
    }
    return total / blocks;
}

// The dragon at a size and a step count: a key a document holds twice reads as its first.
std::string Dragon(int width, int height, int steps) {
    return "[Main]\nImage Width=" + std::to_string(width) + "\nImage Height=" + std::to_string(height) +
           "\nBackgr Color=16777215\nLine Color=1984110\naxiom=FX\nnewf=F\nnewx=X+YF+\nnewy=-FX-Y\nsteps=" +
           std::to_string(steps) + "\nturn Mul=1\nturn Dev=2\nangle Mul=0\nangle Dev=1\n";
}
const std::string kDragon = Dragon(120, 90, 7);

// A plant of bracketed groups: its text is longer than the commands a pass counts.
const std::string kPlant =
    "[Main]\nImage Width=120\nImage Height=90\nBackgr Color=16777215\nLine Color=1984110\n"
    "axiom=F\nnewf=F[+F]F[-F]F\nsteps=3\nturn Mul=1\nturn Dev=7\nangle Mul=1\nangle Dev=2\n";

TEST_F(AnimationOutput, ReadersSeeThePictureGrowToTheStillPicture) {
    const struct {
        const char* what;
        std::string document;
        const char* extension;
        bool exact;  // the last frame is the still picture pixel for pixel
    } cases[] = {
        {"plain GIF", kDragon + "Antialiasing=0\nLine Width=2.\n", ".gif", true},
        {"antialiased GIF of fewer than 256 colours", kDragon + "Antialiasing=1\nLine Width=1.5\n", ".gif",
         true},
        {"antialiased WebP", kDragon + "Antialiasing=1\nLine Width=1.5\n", ".webp", true},
        {"GIF of more than 256 colours, dithered", Dragon(200, 150, 10) + "Antialiasing=1\nLine Width=1.3\n",
         ".gif", false},
        {"plain GIF of a bracketed plant", kPlant + "Antialiasing=0\nLine Width=1.\n", ".gif", true},
        {"antialiased WebP of a bracketed plant", kPlant + "Antialiasing=1\nLine Width=1.5\n", ".webp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = Document("grow.tdl", c.document);
        const std::string animation = folder + "/grow" + c.extension;
        ASSERT_EQ(Render({document, folder + "/still.png"}).exitCode, 0);
        const ProcessResult run = Render({"--frames", "10", "--fps", "20", document, animation});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Pixels still = DecodePng(testenv::ReadFile(folder + "/still.png"));
        for (const Shown& shown : {ReadWithPillow(python, animation, folder + "/pillow"),
                                   ReadWithImageMagick(animation, folder + "/magick")}) {
            ASSERT_EQ(shown.frames, 10);
            EXPECT_EQ(shown.delays, std::vector<int>({50, 50, 50, 50, 50, 50, 50, 50, 50, 1000}));
            if (c.exact)
                EXPECT_TRUE(shown.pictures.back() == still);
            else
                EXPECT_LT(BlockDifference(shown.pictures.back(), still), 1.0);
            // Growing in turtle order: every frame holds more of the picture than the one before.
            for (int i = 1; i < shown.frames; ++i)
                EXPECT_GT(Inked(shown.pictures[i]), Inked(shown.pictures[i - 1])) << "frame " << i;
            // Only the changed rectangle after the first frame, which is the whole picture.
            for (std::size_t i = 0; i < shown.areas.size(); ++i) {
                const std::string whole =
                    std::to_string(still.width) + "x" + std::to_string(still.height) + "+0+0";
                EXPECT_EQ(shown.areas[i] == whole, i == 0) << "frame " << i << ": " << shown.areas[i];
            }
        }
        EXPECT_EQ(ReadWithPillow(python, animation, folder + "/loop").loop, 0);
    }
}

TEST_F(AnimationOutput, OptionsChooseTheFramesTheirTimesAndTheLoop) {
    const std::string plain = kDragon + "Antialiasing=0\nLine Width=1.\n";
    // Seven commands: a frame changes only where a line is drawn.
    const std::string square =
        "[Main]\nImage Width=40\nImage Height=40\naxiom=F+F+F+F\nsteps=0\nturn Dev=2\n";
    // A GIF counts hundredths of a second, a WebP thousandths: each frame ends at its own time
    // rounded, so the rounding never adds up.
    const struct {
        const char* what;
        std::string document;
        std::vector<std::string> options;
        std::vector<int> gif, webp;  // delays in milliseconds
        int loop;                    // as Pillow reads a GIF; a WebP says "once" as one loop
    } cases[] = {
        {"30 frames a second",
         plain,
         {"--frames", "4", "--fps", "30"},
         {30, 40, 30, 1000},
         {33, 34, 33, 1000},
         0},
        {"once", plain, {"--frames", "2", "--once"}, {30, 1000}, {33, 1000}, -1},
        {"one frame per generation, 1 to 7",
         plain,
         {"--by-steps", "--fps", "10"},
         {100, 100, 100, 100, 100, 100, 1000},
         {100, 100, 100, 100, 100, 100, 1000},
         0},
        {"frames that change nothing add their time to the frame before",
         square,
         {"--frames", "20", "--fps", "10", "--once", "--loop"},
         {200, 600, 600, 500, 1000},
         {200, 600, 600, 500, 1000},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string document = Document("timed.tdl", c.document);
        for (const bool gif : {true, false}) {
            const std::string animation = folder + (gif ? "/timed.gif" : "/timed.webp");
            std::vector<std::string> arguments = c.options;
            arguments.insert(arguments.end(), {document, animation});
            ASSERT_EQ(Render(arguments).exitCode, 0);
            const Shown shown = ReadWithPillow(python, animation, folder + "/timed");
            EXPECT_EQ(shown.delays, gif ? c.gif : c.webp) << animation;
            EXPECT_EQ(shown.loop, c.loop == -1 && !gif ? 1 : c.loop) << animation;
        }
    }
    // The defaults: 60 frames at 30 a second, the last held for a second.
    const std::string document = Document("default.tdl", plain);
    ASSERT_EQ(Render({document, folder + "/default.gif"}).exitCode, 0);
    const Shown defaults = ReadWithPillow(python, folder + "/default.gif", folder + "/default");
    ASSERT_EQ(defaults.frames, 60);
    EXPECT_EQ(defaults.delays.back(), 1000);
    int total = 0;
    for (const int d : defaults.delays) total += d;
    EXPECT_EQ(total, 1970 + 1000);
    // By steps, frame k is the still picture of generation k + 1.
    const std::string steps = Dragon(120, 90, 3) + "Antialiasing=0\n";
    const std::string stepped = Document("steps.tdl", steps);
    ASSERT_EQ(Render({"--by-steps", stepped, folder + "/steps.gif"}).exitCode, 0);
    const Shown shown = ReadWithPillow(python, folder + "/steps.gif", folder + "/steps");
    ASSERT_EQ(shown.frames, 3);
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(
            Render({"--set", "steps=" + std::to_string(k + 1), stepped, folder + "/still.png"}).exitCode, 0);
        EXPECT_TRUE(shown.pictures[k] == DecodePng(testenv::ReadFile(folder + "/still.png")))
            << "generation " << k + 1;
    }
}

}  // namespace
