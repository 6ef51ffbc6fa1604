// The turtles against a plain reference walk, written command by command with a call per bracket
// group: the same lines, widths and checkpoints in the same order, stops inside long runs included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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
                    if (style.antialiased) {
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

TEST(TurtleReference, DrawsTheSameLinesAndCheckpointsAsAWalkPerGroup) {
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

            CFakeImage image;
            CLineCountingCheckpoint task(image);
            EXPECT_TRUE(rules.Draw(&image, task, mapping, style.width, style.colour, style.antialiased,
                                   style.thinning, style.branches));

            CFakeImage expectedImage;
            CLineCountingCheckpoint expectedTask(expectedImage);
            ReferenceDraw reference{expectedImage, expectedTask,     mapping,
                                    style,         std::cos(c.turn), std::sin(c.turn)};
            ASSERT_TRUE(reference.Walk({0, 0}, rules.StartHeading(), rules.GetCommands()));

            EXPECT_TRUE(SameLines(image.lines, expectedImage.lines));
            EXPECT_EQ(task.counts, expectedTask.counts);
            EXPECT_EQ(task.linesAt, expectedTask.linesAt);  // every line before its own checkpoint
            EXPECT_EQ(rules.GetCount(), reference.count);
            const double measured[] = {box.minX, box.minY, box.maxX, box.maxY};
            const double walked[] = {reference.box.minX, reference.box.minY, reference.box.maxX,
                                     reference.box.maxY};
            EXPECT_EQ(std::memcmp(measured, walked, sizeof measured), 0);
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
        EXPECT_FALSE(rules.Draw(&image, task, CImageMapping{}, 1.0, 0, true, false, 1.0));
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

}  // namespace
