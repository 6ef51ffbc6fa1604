// The spin edit: the buttons and arrow keys step the integer text inside their range, and typing
// is never judged.
#include <QLineEdit>
#include <QtTest/QTest>

#include "shell/properties/spin_edit.h"
#include "tests/shell/properties/sheet_fixture.h"

namespace {

// The start text is brought into the range before the step: 5000 becomes 1000 and Down gives 999.
// Unreadable text counts as 0, so "abc" goes to 1. The page keys step by 10 and stop at the limit,
// so -995 ends at -1000.
TEST(SpinEditTest, StepsTheTextInsideItsRange) {
    WidgetApp();
    struct Case {
        const char* text;
        Qt::Key key;
        const char* expected;
    };
    const Case cases[] = {
        {"0", Qt::Key_Up, "1"},           {"0", Qt::Key_Down, "-1"},           {"1000", Qt::Key_Up, "1000"},
        {"-1000", Qt::Key_Down, "-1000"}, {"5000", Qt::Key_Down, "999"},       {"abc", Qt::Key_Up, "1"},
        {" 7 ", Qt::Key_PageUp, "17"},    {"-995", Qt::Key_PageDown, "-1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.key));
        CSpinEdit spin;
        spin.SetRange(-1000, 1000);
        spin.Edit()->setText(c.text);
        QTest::keyClick(&spin, c.key);
        EXPECT_EQ(spin.text(), c.expected);
    }
}

TEST(SpinEditTest, KeepsWhateverIsTyped) {
    WidgetApp();
    CSpinEdit spin;
    spin.SetRange(1, 1000);
    spin.show();
    QTest::keyClicks(spin.Edit(), "-12x");
    // Losing the focus and pressing Return are the moments when a Qt spin box normally corrects
    // its text; "-12x" must survive both.
    spin.clearFocus();
    EXPECT_EQ(spin.text(), "-12x");
    QTest::keyClick(spin.Edit(), Qt::Key_Return);
    EXPECT_EQ(spin.text(), "-12x");
}

}  // namespace
