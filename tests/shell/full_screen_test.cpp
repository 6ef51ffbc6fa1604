/*
 * Drives the main frame into and out of full screen with real key events and checks what the user
 * sees: the bars, the window state and the geometry. Each frame test activates its window before a
 * key is sent, then compares the frame with what it recorded beforehand. The last test works on a
 * bare CFullScreenSwitch with plain widgets and no frame.
 */
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include "shell/full_screen_switch.h"
#include "shell/resources/shell_ids.h"
#include "shell/tendril_view.h"
#include "tests/shell/shell_fixture.h"

namespace {

class FullScreenTest : public ShellTest {
  protected:
    static void Press(CMainFrame& frame, Qt::Key key) {
        QTest::keyClick(static_cast<QWidget*>(frame.View()), key);
        QCoreApplication::processEvents();
    }
    // A failed ASSERT here returns from this helper only; the calling test carries on with an
    // inactive window, and its key checks may then fail as well.
    static void Activate(CMainFrame& frame) {
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    }
};

}  // namespace

TEST_F(FullScreenTest, EscOutsideFullScreenDoesNothing) {
    auto f = NewFrame();
    Activate(f->frame);
    const QRect before = f->frame.geometry();
    Press(f->frame, Qt::Key_Escape);
    EXPECT_FALSE(f->frame.isFullScreen());
    EXPECT_EQ(f->frame.geometry(), before);
    EXPECT_TRUE(ToolBarOf(f->frame)->isVisible());
    EXPECT_TRUE(f->frame.statusBar()->isVisible());
}

TEST_F(FullScreenTest, HidesBarsAndRestoresOnlyThoseThatWereShown) {
    auto f = NewFrame();
    Activate(f->frame);
    f->frame.OnCommand(ID_VIEW_STATUS_BAR);  // hidden before: stays hidden afterwards
    ASSERT_FALSE(f->frame.statusBar()->isVisible());
    f->frame.setGeometry(70, 80, 500, 420);
    const QRect before = f->frame.geometry();

    Press(f->frame, Qt::Key_F11);
    EXPECT_TRUE(f->frame.isFullScreen());
    EXPECT_FALSE(ToolBarOf(f->frame)->isVisible());
    EXPECT_FALSE(f->frame.menuBar()->isVisible());
    EXPECT_FALSE(f->frame.statusBar()->isVisible());

    Press(f->frame, Qt::Key_Escape);  // the shortcut works with every bar out of sight
    EXPECT_FALSE(f->frame.isFullScreen());
    EXPECT_TRUE(ToolBarOf(f->frame)->isVisible());
    EXPECT_TRUE(f->frame.menuBar()->isVisible());
    EXPECT_FALSE(f->frame.statusBar()->isVisible());
    EXPECT_EQ(f->frame.geometry(), before);
}

TEST_F(FullScreenTest, LeavingGivesBackTheMaximisedState) {
    auto f = NewFrame();
    f->frame.setGeometry(60, 60, 420, 380);
    const QRect normal = f->frame.geometry();
    f->frame.showMaximized();
    Activate(f->frame);
    Press(f->frame, Qt::Key_F11);
    EXPECT_TRUE(f->frame.isFullScreen());
    // F11 works as a toggle. The normal geometry recorded before maximising has to outlast both
    // the maximised and the full-screen state.
    Press(f->frame, Qt::Key_F11);
    EXPECT_TRUE(f->frame.isMaximized());
    EXPECT_FALSE(f->frame.isFullScreen());
    EXPECT_EQ(f->frame.normalGeometry(), normal);
}

TEST(FullScreenSwitchTest, BarsOnlyUnattachedAndNoToggleUnattached) {
    GuiApp();
    QWidget frame, bar;
    CFullScreenSwitch fullScreen;
    EXPECT_FALSE(fullScreen.Toggle());
    EXPECT_TRUE(fullScreen.AddControlBar(&bar));
    EXPECT_TRUE(fullScreen.Attach(&frame, nullptr));
    // The very bar accepted before Attach is now refused, so bars have to be added first.
    EXPECT_FALSE(fullScreen.AddControlBar(&bar));
}
