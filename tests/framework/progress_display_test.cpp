/*
 * Checks when a progress display reports a change and what it shows, through a subclass that
 * counts the calls to the two show methods. BeginPhase sets the text, the total and the number of
 * bar steps, and SetPosition then turns a position into a step, truncating steps · position /
 * total. SetPosition returns true when that step or the text differs from before, as long as the
 * phase has a bar. A test therefore begins a phase before it sets positions.
 */
#include "framework/progress_display.h"

#include <gtest/gtest.h>

namespace {

// Counts what the display would put on the screen.
class RecordingDisplay : public CProgressDisplay {
  public:
    int positionsShown = 0;
    int phasesShown = 0;
    std::uint32_t shownBarSteps = 0;

  protected:
    void ShowPosition() override { ++positionsShown; }
    void ShowPhase(const std::string&, std::uint32_t barSteps) override {
        ++phasesShown;
        shownBarSteps = barSteps;
    }
};

TEST(ProgressDisplayTest, BarChangesWhenTruncatedStepDoes) {
    RecordingDisplay display;
    EXPECT_TRUE(display.BeginPhase("Wait, please...", 1000, 32));
    EXPECT_EQ(display.shownBarSteps, 32u);
    int changes = 0;
    std::uint32_t previousStep = 0;
    for (std::uint32_t pos = 0; pos <= 1000; ++pos) {
        const bool changed = display.SetPosition(pos, "");
        // Position 31 gives 992 / 1000 = 0 and position 32 gives 1024 / 1000 = 1, so the first
        // change comes at 32.
        const std::uint32_t step = 32 * pos / 1000;
        EXPECT_EQ(changed, step != previousStep) << "position " << pos;
        previousStep = step;
        changes += changed;
    }
    EXPECT_FALSE(display.SetPosition(1000, ""));
    EXPECT_EQ(changes, 32);
    EXPECT_EQ(display.GetBarPosition(), 32u);
    EXPECT_EQ(display.positionsShown, 1 + 32);  // BeginPhase shows the empty bar once
}

TEST(ProgressDisplayTest, LongPhaseReportsEveryHundredCommands) {
    RecordingDisplay display;
    display.BeginPhase("Wait, please...", 3200, 32);
    std::vector<std::uint32_t> changedAt;
    for (std::uint32_t pos = 0; pos <= 3200; ++pos)
        if (display.SetPosition(pos, ""))
            changedAt.push_back(pos);
    ASSERT_EQ(changedAt.size(), 32u);
    // 3200 positions over 32 steps make a step 100 wide, so the changes fall on 100, 200 and so on
    // up to 3200.
    for (std::size_t i = 0; i < changedAt.size(); ++i) EXPECT_EQ(changedAt[i], 100 * (i + 1));
}

TEST(ProgressDisplayTest, PositionAboveTotalLeavesTheBarAlone) {
    RecordingDisplay display;
    display.BeginPhase("", 100, 32);
    EXPECT_TRUE(display.SetPosition(50, ""));
    // 101 is beyond the total of 100 and is ignored, leaving the bar at 32 · 50 / 100 = 16.
    EXPECT_FALSE(display.SetPosition(101, ""));
    EXPECT_EQ(display.GetBarPosition(), 16u);
}

TEST(ProgressDisplayTest, PhaseWithoutBarNeverReportsAChange) {
    RecordingDisplay display;
    // -1 takes the step count from the total, here 0, so no step can be computed. The new text is
    // still stored, but no change is reported for it.
    display.BeginPhase("Ready", 0, -1);
    EXPECT_EQ(display.GetBarSteps(), 0u);
    for (std::uint32_t pos : {0u, 1u, 1000u}) EXPECT_FALSE(display.SetPosition(pos, "other"));
    EXPECT_EQ(display.GetText(), "other");
}

TEST(ProgressDisplayTest, MinusOneBarStepsFollowsTheTotal) {
    RecordingDisplay display;
    display.BeginPhase("", 5, -1);
    EXPECT_EQ(display.GetBarSteps(), 5u);
    for (std::uint32_t pos = 1; pos <= 5; ++pos) EXPECT_TRUE(display.SetPosition(pos, ""));
}

TEST(ProgressDisplayTest, NewTextIsAChangeEvenWhenBarStays) {
    RecordingDisplay display;
    display.BeginPhase("first", 1000, 32);
    // 32 · 1 / 1000 truncates to 0, so the bar has not moved and the new text alone makes this a
    // change.
    EXPECT_TRUE(display.SetPosition(1, "second"));
    EXPECT_FALSE(display.SetPosition(2, "second"));
    EXPECT_EQ(display.GetText(), "second");
}

TEST(ProgressDisplayTest, HugeTotalsKeepTheRightStep) {
    RecordingDisplay display;
    // 32 · 4,000,000,000 does not fit into 32 bits, so the step has to be computed in a wider
    // type.
    const std::uint32_t total = 4'000'000'000u;
    display.BeginPhase("", total, 32);
    EXPECT_TRUE(display.SetPosition(total / 2, ""));
    EXPECT_EQ(display.GetBarPosition(), 16u);
    EXPECT_TRUE(display.SetPosition(total, ""));
    EXPECT_EQ(display.GetBarPosition(), 32u);
}

}  // namespace
