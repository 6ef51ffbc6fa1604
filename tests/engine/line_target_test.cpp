// A line target gets the very lines an image gets from the same walk: the exact points an
// antialiased image is given, which round to the plain image's pixels, and the same widths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/line_target.h"
#include "engine/lsystem_2d.h"
#include "tests/engine/fake_image.h"

namespace {

const double kPi = std::acos(-1.0);

struct CTargetLine {
    Vec2 from, to;
    double width;
};

// Keeps the lines in the order of the calls, because the test compares them with the image's lines
// index by index.
class CRecordingTarget final : public CLineTarget {
  public:
    void Line(const Vec2& from, const Vec2& to, double width) override { lines.push_back({from, to, width}); }
    std::vector<CTargetLine> lines;
};

// The outcome of one Draw, copied out of the rules because the next Draw on the same object
// replaces depth and count.
struct Walk {
    bool ok = false;
    std::int32_t depth = 0;
    std::int32_t count = 0;
};

struct Case {
    const char* what;
    const char* axiom;
    const char* newF;
    const char* newX;
    double turn;
    std::uint32_t steps;
    CLineStyle style;
    std::int32_t stopAt = -1;
    double scale = 0.0;  // 0: fitted to a 97 x 61 image
};

TEST(LineTarget, GetsTheLinesTheImageGets) {
    // The style values are width, colour, antialiased, thinning and branches. In the stopped case,
    // count 5 falls on the F of the inner group, after F, +, F and -, so two groups are open at
    // that moment.
    const Case cases[] = {
        {"dragon", "FX", "F", "X+YF+", kPi / 2, 9, {1.5, 0x1e4d6e, true, false, 2.0}},
        {"dragon, plain", "FX", "F", "X+YF+", kPi / 2, 9, {3.0, 0x1e4d6e, false, false, 2.0}},
        {"plant thinning", "X", "FF", "F-[[X]+X]+F[+FX]-X", kPi * 25 / 180, 3, {8.0, 0, true, true, 2.0}},
        {"plant thinning, plain",
         "X",
         "FF",
         "F-[[X]+X]+F[+FX]-X",
         kPi * 25 / 180,
         3,
         {8.0, 0, false, true, 2.0}},
        {"plain below half a pixel", "F[+F]B-F", "", "", kPi / 3, 0, {0.4, 0, false, false, 1.0}},
        {"thin antialiased", "F[+F]B-F", "", "", kPi / 3, 0, {0.4, 0, true, false, 1.0}},
        {"stopped inside a group", "F[+F[-F]F]F", "", "", kPi / 4, 0, {2.0, 0, true, true, 4.0}, 5},
        {"unmatched bracket", "FF]F", "", "", kPi / 2, 0, {2.0, 0, false, false, 1.0}},
        {"widths not numbers", "F[F[F]]", "", "", kPi / 2, 0, {2.0, 0, true, true, -1.0}},
        {"ends far outside the 32-bit range",
         "F+F",
         "",
         "",
         kPi / 2,
         0,
         {1.0, 0, false, false, 1.0},
         -1,
         1e12},
        {"ends not finite", "F+F", "", "", kPi / 2, 0, {1.0, 0, true, false, 1.0}, -1, 1e308 * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLSystem2D rules;
        ASSERT_TRUE(rules.Init(c.axiom, c.newF, c.newX, "", "", 0.0, c.turn, c.steps));
        CImageMapping mapping;
        if (c.scale == 0.0) {
            Box2 box;
            CCountingCheckpoint measure;
            // The result is not asserted, since FF]F makes Measure fail. The box then still covers
            // the two F before the bracket, which is enough to fit a mapping.
            rules.Measure(&box, measure);
            mapping = FitToImage(box, {97, 61});
        } else {
            // With 1e12, one step already ends far beyond the largest pixel, 2147483647. 1e308 *
            // 10 overflows to infinity, and the origin then maps to 0 times infinity, which is
            // NaN.
            mapping.scale = c.scale;
        }
        const CLineStyle& s = c.style;

        CFakeImage image;
        CCountingCheckpoint imageTask(c.stopAt);
        Walk drawn;
        drawn.ok = rules.Draw(&image, imageTask, mapping, s);
        drawn.depth = rules.GetDepth();
        drawn.count = rules.GetCount();

        CRecordingTarget target;
        // A fresh checkpoint with the same stop, so that the number of calls can be compared
        // between the two walks.
        CCountingCheckpoint targetTask(c.stopAt);
        Walk received;
        received.ok = rules.Draw(target, targetTask, mapping, s);
        received.depth = rules.GetDepth();
        received.count = rules.GetCount();

        EXPECT_EQ(received.ok, drawn.ok);
        EXPECT_EQ(received.depth, drawn.depth);
        EXPECT_EQ(received.count, drawn.count);
        EXPECT_EQ(targetTask.calls, imageTask.calls);
        EXPECT_EQ(image.references, 0);
        // This has to be an ASSERT: the loop below indexes the target's lines with the image's
        // size and would read past the end if the target had fewer.
        ASSERT_EQ(target.lines.size(), image.lines.size());
        for (std::size_t i = 0; i < image.lines.size(); ++i) {
            SCOPED_TRACE(i);
            const CRecordedLine& want = image.lines[i];
            const CTargetLine& got = target.lines[i];
            // Compared exactly for plain lines too, so the target must be given the width after
            // the same treatment as the image's.
            EXPECT_EQ(got.width, want.width);
            if (s.antialiased) {
                EXPECT_EQ(got.from, (Vec2{want.x1, want.y1}));
                EXPECT_EQ(got.to, (Vec2{want.x2, want.y2}));
            } else {
                // A plain image was handed whole pixels, so the target's exact ends are rounded
                // here first. At scale 1e12 this also clamps them, and an end at x = 1e12 compares
                // as 2147483647.
                const POINT from = RoundToPixels(got.from), to = RoundToPixels(got.to);
                EXPECT_EQ(from.x, want.x1);
                EXPECT_EQ(from.y, want.y1);
                EXPECT_EQ(to.x, want.x2);
                EXPECT_EQ(to.y, want.y2);
            }
        }
    }
}

}  // namespace
