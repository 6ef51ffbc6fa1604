// The program's message boxes belong to its main window even while the window system has not made it
// the active one, so a message right after start appears over the window, not in the screen's middle.
#include "shell/qt_message_box.h"
#include "tests/shell/shell_fixture.h"

using MessageBoxTest = ShellTest;

TEST_F(MessageBoxTest, BelongsToTheMainWindowWhenNoWindowIsActive) {
    auto f = NewFrame();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(MessageBoxOwner(), &f->frame);
    f->frame.hide();
    EXPECT_EQ(MessageBoxOwner(), nullptr);
}
