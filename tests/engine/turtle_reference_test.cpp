// The turtles against a plain reference walk, written command by command with a call per bracket
// group: the same lines, widths and checkpoints in the same order, stops inside long runs included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/bracket_match.h"
#include "engine/branch_width.h"
#include "engine/lsystem_2d.h"
#include "tests/engine/fake_image.h"

namespace {

const double kPi = std::acos(-1.0);

// Records, at every checkpoint, how many lines the image had received.
class CLineCountingCheckpoint final : public CBuildCheckpoint {
  public:
    CLineCountingCheckpoint(const CFakeImage& image, std::int32_t stopAt = -1)
        : m_image(image), m_stop(stopAt) {}
    bool Checkpoint(std::int32_t count) override {
        linesAt.push_back(m_image.lines.size());
        counts.push_back(count);
        return count != m_stop;
    }
    std::vector<std::size_t> linesAt;
    std::vector<std::int32_t> counts;

  private:
    const CFakeImage& m_image;
    std::int32_t m_stop;
};

bool Finite(const Vec2& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The drawing walk as a recursive call per group, every point mapped where it is needed.
struct ReferenceDraw {
    CFakeImage& image;
    CBuildCheckpoint& task;
    const CImageMapping& mapping;
    CLineStyle style;
    double turnCos, turnSin;
    int depth = 0;
    int count = 0;
    Box2 box{0, 0, 0, 0};  // the origin and every F end, as the measuring pass finds them

    bool Walk(Vec2 p, Vec2 h, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Vec2 start = p;
            switch (text[i]) {
                case 'F': {
                    p += h;
                    box.Add(p);
                    const double w =
                        style.thinning ? BranchWidth(style.width, style.branches, depth) : style.width;
                    const Vec2 a = mapping.ToImageExact(start), b = mapping.ToImageExact(p);
                    if (!(Finite(a) && Finite(b))) {
                        // nothing that is not a finite number goes to the image
                    } else if (style.antialiased) {
                        image.DrawLineAA(a.x, a.y, b.x, b.y, w, style.colour);
                    } else {
                        const POINT pa = mapping.ToImage(start), pb = mapping.ToImage(p);
                        image.DrawLine(pa.x, pa.y, pb.x, pb.y, static_cast<int>(std::floor(w + 0.5)),
                                       style.colour);
                    }
                    break;
                }
                case 'B':
                    p += h;
                    break;
                case '+':
                    h = {h.x * turnCos + h.y * turnSin, -h.x * turnSin + h.y * turnCos};
                    break;
                case '-':
                    h = {h.x * turnCos - h.y * turnSin, h.x * turnSin + h.y * turnCos};
                    break;
                case 'X':
                case 'Y':
                    break;
                case '[': {
                    const std::size_t close = FindMatchingBracket('[', ']', text, i + 1);
                    if (close == kNoMatch)
                        return false;
                    ++depth;
                    if (!Walk(p, h, text.substr(i + 1, close - i - 1)))
                        return false;
                    --depth;
                    i = close;
                    break;
                }
                default:
                    return false;
            }
            if (!task.Checkpoint(++count))
                return false;
        }
        return true;
    }
};

bool SameLines(const std::vector<CRecordedLine>& a, const std::vector<CRecordedLine>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double left[] = {a[i].x1, a[i].y1, a[i].x2, a[i].y2, a[i].width};
        const double right[] = {b[i].x1, b[i].y1, b[i].x2, b[i].y2, b[i].width};
        if (std::memcmp(left, right, sizeof left) != 0 || a[i].antialiased != b[i].antialiased)
            return false;
    }
    return true;
}

bool SameBox(const Box2& a, const Box2& b) {
    const double left[] = {a.minX, a.minY, a.maxX, a.maxY};
    const double right[] = {b.minX, b.minY, b.maxX, b.maxY};
    return std::memcmp(left, right, sizeof left) == 0;
}

// Draws the rules' commands and walks them with the reference: the same lines, checkpoints and
// count. Returns the box the reference walk found.
Box2 ExpectDrawsAsTheReference(CLSystem2D& rules, const CImageMapping& mapping, const CLineStyle& style,
                               double turn) {
    CFakeImage image;
    CLineCountingCheckpoint task(image);
    EXPECT_TRUE(rules.Draw(&image, task, mapping, style));

    CFakeImage expectedImage;
    CLineCountingCheckpoint expectedTask(expectedImage);
    ReferenceDraw reference{expectedImage, expectedTask, mapping, style, std::cos(turn), std::sin(turn)};
    EXPECT_TRUE(reference.Walk({0, 0}, rules.StartHeading(), rules.GetCommands()));

    EXPECT_TRUE(SameLines(image.lines, expectedImage.lines));
    EXPECT_EQ(task.counts, expectedTask.counts);
    EXPECT_EQ(task.linesAt, expectedTask.linesAt);  // every line before its own checkpoint
    EXPECT_EQ(rules.GetCount(), reference.count);
    return reference.box;
}

TEST(TurtleReference, DrawsSameLinesAndCheckpointsAsGroupWalk) {
    struct Case {
        const char* name;
        const char *axiom, *newF, *newX, *newB;
        double turn;
        std::uint32_t steps;
    };
    const Case cases[] = {
        {"plant", "X", "FF", "F+[[X]-X]-F[-FX]+X", "", kPi * 25 / 180, 5},
        {"moves between lines", "F", "FBF+[F-F]B", "", "BFB", kPi / 3, 4},
        {"long straight runs", "F", "FFFFFFF", "", "", kPi / 2, 4},
    };
    for (const Case& c : cases) {
        for (bool antialiased : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (antialiased ? " antialiased" : " plain"));
            CLSystem2D rules;
            ASSERT_TRUE(rules.Init(c.axiom, c.newF, c.newX, "", c.newB, 0.3, c.turn, c.steps));
            CCountingCheckpoint measure;
            Box2 box;
            ASSERT_TRUE(rules.Measure(&box, measure));
            const CImageMapping mapping = FitToImage(box, {640, 480});
            const CLineStyle style{6.0, 0x00AABBCC, antialiased, true, 1.7};

            EXPECT_TRUE(SameBox(box, ExpectDrawsAsTheReference(rules, mapping, style, c.turn)));
        }
    }
}

TEST(TurtleReference, AStopInsideALongRunEndsExactlyThere) {
    CLSystem2D rules;
    ASSERT_TRUE(
        rules.Init(std::string(1000, 'F') + "+" + std::string(1000, 'F'), "", "", "", "", 0.0, kPi / 2, 0));
    for (std::int32_t stop : {1, 255, 256, 257, 700, 1001, 1500}) {
        SCOPED_TRACE(stop);
        CFakeImage image;
        CLineCountingCheckpoint task(image, stop);
        EXPECT_FALSE(rules.Draw(&image, task, CImageMapping{}, {1.0, 0, true, false, 1.0}));
        EXPECT_EQ(image.lines.size(), static_cast<std::size_t>(stop > 1000 ? stop - 1 : stop));
        EXPECT_EQ(rules.GetCount(), stop);

        CCountingCheckpoint measure(stop);
        Box2 box;
        EXPECT_FALSE(rules.Measure(&box, measure));
        EXPECT_EQ(box.maxX, std::min(stop, 1000));
        EXPECT_NEAR(box.minY, stop > 1001 ? -(stop - 1001) : 0.0, 1e-9);
        EXPECT_EQ(measure.calls, stop);
    }
}

// A plan of the measuring turtle walks nested groups inside it; a stop anywhere in such a plan
// keeps the box, the checkpoints and the count of the commands up to the stop.
TEST(TurtleReference, MeasureStoppedInsideGroupsMatchesGroupWalk) {
    struct Case {
        const char* name;
        const char *axiom, *newF, *newX;
        std::uint32_t steps;
    };
    const Case cases[] = {
        {"plant", "X", "FF", "F+[[X]-X]-F[-FX]+X", 4},
        {"deep groups between runs", "FF[+F[-FF[+F]F]F[+F[F-F]]FF]F[-F[+FFF]-F]FFF[[[+F]-F]F]F", "", "", 0},
    };
    const double turn = kPi * 25 / 180;
    const CImageMapping mapping;
    const CLineStyle style;
    CFakeImage noImage({1, 1}, false);  // the reference's lines are not looked at
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLSystem2D rules;
        ASSERT_TRUE(rules.Init(c.axiom, c.newF, c.newX, "", "", 0.3, turn, c.steps));
        CCountingCheckpoint unstopped;
        Box2 whole;
        ASSERT_TRUE(rules.Measure(&whole, unstopped));
        const std::int32_t total = rules.GetCount();
        for (std::int32_t stop = 1; stop <= total; ++stop) {
            CLineCountingCheckpoint task(noImage, stop);
            Box2 box;
            const bool finished = rules.Measure(&box, task);

            CLineCountingCheckpoint expectedTask(noImage, stop);
            ReferenceDraw reference{noImage, expectedTask, mapping, style, std::cos(turn), std::sin(turn)};
            const bool expectedFinished = reference.Walk({0, 0}, rules.StartHeading(), rules.GetCommands());

            ASSERT_EQ(finished, expectedFinished) << "stop at " << stop;
            ASSERT_TRUE(SameBox(box, reference.box)) << "stop at " << stop;
            ASSERT_EQ(task.counts, expectedTask.counts) << "stop at " << stop;
            ASSERT_EQ(rules.GetCount(), reference.count) << "stop at " << stop;
        }
    }
}

// Long runs map their points two at a time; when a point maps to something that is not a finite
// number or lies outside the 32-bit pixel range, the run is mapped again point by point, and only
// the lines with both ends finite are drawn, clamped to the range where they are not antialiased.
TEST(TurtleReference, RunsMappedOutsidePixelRangeDrawAsReference) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Mapping {
        const char* name;
        double scale, top;
    };
    const Mapping mappings[] = {
        {"far outside the range", 1e300, 0.0},
        {"leaving the range after 10 steps", 2e8, 0.0},
        {"infinite after 1 step", 1e308, 0.0},  // and finite again on the way back
        {"infinite scale", inf, 0.0},
        {"scale not a number", nan, 0.0},
        {"infinite top", 1.0, inf},
    };
    const std::string out(20, 'F');
    const std::string texts[] = {
        out + "++" + out,  // out and back, with two quarter turns
        "FFBFFFBBFFFFFFFFBFFFFFFFF-FFFFFFFFFFFFFFBBBFFFFF",
    };
    const double turn = kPi / 2;
    for (const Mapping& m : mappings) {
        for (const std::string& text : texts) {
            for (bool antialiased : {true, false}) {
                SCOPED_TRACE(std::string(m.name) + " " + text + (antialiased ? " antialiased" : " plain"));
                CLSystem2D rules;
                ASSERT_TRUE(rules.Init(text, "", "", "", "", 0.0, turn, 0));
                CImageMapping mapping;
                mapping.imageWidth = mapping.imageHeight = 256;
                mapping.scale = m.scale;
                mapping.top = m.top;
                ExpectDrawsAsTheReference(rules, mapping,
                                          CLineStyle{2.0, 0x00112233, antialiased, false, 1.0}, turn);
            }
        }
    }
}

}  // namespace
