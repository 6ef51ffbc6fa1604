/*
 * Checks the status bar's progress display through plain Qt widgets: the text pane and the bar are
 * read back while phases are driven by a real build or by direct calls on the frame's progress
 * object. The last test uses a progress object without any status bar, to show that phases still
 * work with nowhere to draw.
 */
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include "tests/shell/shell_fixture.h"

using StatusBarProgressTest = ShellTest;

TEST_F(StatusBarProgressTest, ReadyAndEmptyBarAroundEveryBuild) {
    FrameUnderTest f;
    const QProgressBar* bar = ProgressPaneOf(f.frame)->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), ProgressPaneOf(f.frame));
    EXPECT_EQ(TextPaneOf(f.frame)->text(), "Ready");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_GT(bar->maximum(), 0);  // an empty bar, not a busy indicator

    ASSERT_TRUE(f.frame.Files().FileNew());
    WaitForBuild(f);
    EXPECT_EQ(TextPaneOf(f.frame)->text(), "Ready");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_GT(bar->maximum(), 0);
}

TEST_F(StatusBarProgressTest, PhaseShowsItsTextAndBarFollowsCount) {
    FrameUnderTest f;
    CProgressDisplay& progress = *f.frame.GetProgress();
    const QProgressBar* bar = ProgressPaneOf(f.frame)->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    progress.BeginPhase("Wait, please...", 1000, 32);
    EXPECT_EQ(TextPaneOf(f.frame)->text(), "Wait, please...");
    EXPECT_EQ(bar->maximum(), 32);
    EXPECT_TRUE(progress.SetPosition(500, std::string()));
    // Position 500 of 1000 on a bar of 32 steps: 500 * 32 / 1000 = 16.
    EXPECT_EQ(bar->value(), 16);
    // 1001 lies past the 1000 given to BeginPhase, so the call returns false and must leave the
    // bar at 16.
    EXPECT_FALSE(progress.SetPosition(1001, std::string()));
    EXPECT_EQ(bar->value(), 16);
}

TEST_F(StatusBarProgressTest, PanesKeepTheirPlaceholderWidths) {
    FrameUnderTest f;
    const QFontMetrics metrics(TextPaneOf(f.frame)->font());
    const int text = TextPaneOf(f.frame)->width();
    EXPECT_GE(text, metrics.horizontalAdvance(QString(30, '*')));
    f.frame.show();
    f.frame.resize(900, 400);
    QCoreApplication::processEvents();
    // The text pane keeps its width when the window is resized.
    EXPECT_EQ(TextPaneOf(f.frame)->width(), text);
    EXPECT_GE(ProgressPaneOf(f.frame)->width(), metrics.horizontalAdvance(QString(58, '*')));
    EXPECT_LT(ProgressPaneOf(f.frame)->geometry().right(), 900 - 100);
}

TEST(StatusBarProgressUnattachedTest, WithoutStatusBarNothingShows) {
    GuiApp();
    CStatusBarProgress progress;
    EXPECT_FALSE(progress.AttachStatusBar(nullptr, nullptr, nullptr, 57345));
    // A failed attach must not make the phase fail.
    EXPECT_TRUE(progress.BeginPhase("Wait, please...", 10, 32));
    EXPECT_EQ(progress.ProgressControl(), nullptr);
}
