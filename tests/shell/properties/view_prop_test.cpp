// The "V i e w" page: what it shows, what it refuses, the colour chooser and the branches edit
// following "Change with".
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>

#include "shell/properties/spin_edit.h"
#include "shell/properties/view_prop.h"
#include "tests/shell/properties/sheet_fixture.h"

namespace {

// Drives the page through its own widgets in a shown sheet and checks the result in the widgets'
// texts, in the page's stored members and in the settings handed back after OK. Tests begin with
// OpenViewPage, which makes a fresh sheet and turns to the page. Typed text stays in an edit until
// OK or the check box takes it, or a chosen colour throws it away; several tests turn on that
// difference. The colour chooser does not block: the click returns, Chooser finds the dialog among
// the page's children, and CloseChooser ends it.
class ViewPageTest : public SheetTest {
  protected:
    // The fatal assertions end this helper and not the calling test. The empty message list
    // matters to ExpectRefused, which counts exactly one message.
    void OpenViewPage() {
        OpenSheet();
        sheet->Tabs()->setCurrentIndex(1);
        ASSERT_EQ(sheet->Tabs()->currentWidget(), &View());
        ASSERT_TRUE(messages.empty());
    }
    // The colour chooser the page opened, or null.
    QColorDialog* Chooser() const { return View().findChild<QColorDialog*>(); }
    // A closed chooser is deleted through a posted event. Delivering that event here makes Chooser
    // return null or the next dialog afterwards, not the old one. The pointer passed in must not
    // be used again.
    static void CloseChooser(QColorDialog* chooser, bool ok) {
        ok ? chooser->accept() : chooser->reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ViewPageTest, ShowsANewDocumentWithItsLabels) {
    OpenViewPage();
    const CViewProp& page = View();
    EXPECT_EQ(page.m_pWidthSpin->text(), "400");
    EXPECT_EQ(page.m_pHeightSpin->text(), "300");
    EXPECT_EQ(LabelOf(page.m_pWidthSpin), "Size :");
    EXPECT_EQ(LabelOf(page.m_pHeightSpin), "X");
    EXPECT_EQ(page.m_pLineColorLabel->text(), "(0,0,0)");
    EXPECT_EQ(page.m_pBackColorLabel->text(), "(255,255,255)");
    // Both colour labels read the same, so they are told apart by their buddy button.
    EXPECT_EQ(LabelOf(page.m_pLineColorButton), "Color :");
    EXPECT_EQ(LabelOf(page.m_pBackColorButton), "Color :");
    EXPECT_EQ(page.m_pLineColorButton->text(), "...");
    EXPECT_TRUE(page.m_pWidthByBranchesCheck->isChecked());
    // The marker is removed from a copy of the text. The blanks at both ends belong to the
    // expected label.
    EXPECT_EQ(page.m_pWidthByBranchesCheck->text().remove(u'&'), " Change with ");
    EXPECT_EQ(page.m_pBranchesEdit->text(), "2");
    EXPECT_EQ(page.m_pBranchesLabel->text().remove(u'&'), "branches");
    EXPECT_TRUE(page.m_pBranchesEdit->isEnabled());
    EXPECT_EQ(page.m_pLineWidthEdit->text(), "1");
    EXPECT_EQ(LabelOf(page.m_pLineWidthEdit), "Width :");
    EXPECT_FALSE(page.m_pAntialiasCheck->isChecked());
    EXPECT_EQ(page.m_pAntialiasCheck->text().remove(u'&'), "Draw Antialiased");
    // Each colour sits in its own group: the background in "Image", the line colour in "Line".
    EXPECT_EQ(qobject_cast<QGroupBox*>(page.m_pBackColorLabel->parentWidget())->title(), "Image");
    EXPECT_EQ(qobject_cast<QGroupBox*>(page.m_pLineColorLabel->parentWidget())->title(), "Line");
    EXPECT_EQ(qobject_cast<QGroupBox*>(page.m_pAntialiasCheck->parentWidget())->title(), "Line");
    EXPECT_EQ(page.m_pWidthSpin->Minimum(), 16);
    EXPECT_EQ(page.m_pHeightSpin->Maximum(), 1024);
    Shoot("view_en");
}

struct RefusedCase {
    const char* name;
    // A function and not a pointer, because each case opens a new sheet and its edit does not
    // exist yet when the table is built.
    std::function<QLineEdit*(CViewProp&)> edit;
    const char* text;
    const char* message;
};

TEST_F(ViewPageTest, RefusesAValueOutsideItsRangeOnOk) {
    // The integers lie one step outside the range: 15 is below 16 and 1025 above 1024. "1.2.3" can
    // be typed, since a real field lets points through, but it does not read as a number.
    const RefusedCase cases[] = {
        {"width 15", [](CViewProp& p) { return p.m_pWidthSpin->Edit(); }, "15",
         "Image width:\nEnter an integer from 16 to 1024."},
        {"width 1025", [](CViewProp& p) { return p.m_pWidthSpin->Edit(); }, "1025",
         "Image width:\nEnter an integer from 16 to 1024."},
        {"height empty", [](CViewProp& p) { return p.m_pHeightSpin->Edit(); }, "",
         "Image height:\nEnter an integer from 16 to 1024."},
        {"line width 0", [](CViewProp& p) { return p.m_pLineWidthEdit; }, "0",
         "Line width:\nEnter a number from 0.01 to 1000.0."},
        {"line width 1000.5", [](CViewProp& p) { return p.m_pLineWidthEdit; }, "1000.5",
         "Line width:\nEnter a number from 0.01 to 1000.0."},
        {"line width two points", [](CViewProp& p) { return p.m_pLineWidthEdit; }, "1.2.3",
         "Line width:\nEnter a number from 0.01 to 1000.0."},
        {"branches 17", [](CViewProp& p) { return p.m_pBranchesEdit; }, "17",
         "Branches:\nEnter a number from 1.0 to 16.0."},
        {"branches 0.5", [](CViewProp& p) { return p.m_pBranchesEdit; }, "0.5",
         "Branches:\nEnter a number from 1.0 to 16.0."},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left its refusal here, and OpenViewPage asserts that there is none.
        messages.clear();
        OpenViewPage();
        QLineEdit* edit = c.edit(View());
        Type(edit, c.text);
        sheet->accept();
        ExpectRefused(edit, c.message);
    }
}

TEST_F(ViewPageTest, EditsTakeDigitsOnlyWithThePointInRealFields) {
    OpenViewPage();
    // The minus, the point and the letter are dropped as they are typed, which leaves 5, 1 and 2.
    Type(View().m_pWidthSpin->Edit(), "5-1.2a");
    EXPECT_EQ(View().m_pWidthSpin->text(), "512");
    // A real field keeps the point but drops the minus, the comma and the "e", so 2, 5, "." and 1
    // remain.
    Type(View().m_pLineWidthEdit, "-2,5.e1");
    EXPECT_EQ(View().m_pLineWidthEdit->text(), "25.1");
    Type(View().m_pBranchesEdit, "1.5");
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    const CPictureSettings values = Values();
    EXPECT_EQ(values.m_nImageWidth, 512);
    // Compared exactly: the text has to be read as the same double as the literal.
    EXPECT_EQ(values.m_dLineWidth, 25.1);
    EXPECT_EQ(values.m_dBranches, 1.5);
}

TEST_F(ViewPageTest, WidthCheckTogglesBranchesAndFollowsFailedTaking) {
    OpenViewPage();
    CViewProp& page = View();
    // The box is checked in a new document, so this first click clears it.
    page.m_pWidthByBranchesCheck->click();
    EXPECT_FALSE(page.m_pBranchesEdit->isEnabled());
    EXPECT_FALSE(page.m_pBranchesLabel->isEnabled());
    Type(page.m_pWidthSpin->Edit(), "15");  // taken before the check box, so it stops first
    page.m_pWidthByBranchesCheck->click();
    ExpectRefused(page.m_pWidthSpin->Edit(), "Image width:\nEnter an integer from 16 to 1024.");
    // The click had already flipped the box when the width was refused. The box stays checked, but
    // the branches edit is not enabled, because the taking stopped before it got that far.
    EXPECT_TRUE(page.m_pWidthByBranchesCheck->isChecked());
    EXPECT_FALSE(page.m_pBranchesEdit->isEnabled());
}

TEST_F(ViewPageTest, ChosenColourShowsAndResetsUntakenTyping) {
    OpenViewPage();
    CViewProp& page = View();
    QColorDialog::setCustomColor(3, Qt::yellow);  // left from an earlier chooser
    Type(page.m_pHeightSpin->Edit(), "77");
    page.m_pLineColorButton->click();
    QColorDialog* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->currentColor(), QColor(Qt::black));
    // Custom colours are shared by the whole process. Opening the chooser has to blacken every
    // slot, the yellow one included.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        EXPECT_EQ(QColorDialog::customColor(i), QColor(Qt::black)) << i;
    chooser->setCurrentColor(QColor(255, 128, 0));
    CloseChooser(chooser, true);
    // Red is in the lowest byte: 255 gives FF, green 128 gives 80 in the next byte, and blue 0
    // leaves the third empty.
    EXPECT_EQ(page.m_crLine, 0x000080FFu);
    EXPECT_EQ(page.m_pLineColorLabel->text(), "(255,128,0)");
    EXPECT_EQ(page.m_pHeightSpin->text(), "300");  // shown again from the stored value

    page.m_pBackColorButton->click();
    chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->currentColor(), QColor(Qt::white));
    // Accepted without a choice, the chooser hands back the white it opened with.
    CloseChooser(chooser, true);
    EXPECT_EQ(page.m_crBackground, 0x00FFFFFFu);

    sheet->accept();
    EXPECT_EQ(Values().m_crLine, 0x000080FFu);
    EXPECT_EQ(Values().m_nImageHeight, 300);
}

TEST_F(ViewPageTest, CancellingTheChooserChangesNothing) {
    OpenViewPage();
    CViewProp& page = View();
    Type(page.m_pHeightSpin->Edit(), "77");
    page.m_pBackColorButton->click();
    QColorDialog* chooser = Chooser();
    ASSERT_NE(chooser, nullptr);
    chooser->setCurrentColor(Qt::red);
    CloseChooser(chooser, false);
    EXPECT_EQ(page.m_crBackground, 0x00FFFFFFu);
    EXPECT_EQ(page.m_pBackColorLabel->text(), "(255,255,255)");
    // Unlike an accepted colour, a cancelled one does not show the stored values again, so the
    // untaken typing survives.
    EXPECT_EQ(page.m_pHeightSpin->text(), "77");
    EXPECT_EQ(Chooser(), nullptr);
}

// The Tab key runs as the page reads: the width before the height ("400 X 300"), then the exchange
// order.
TEST_F(ViewPageTest, TabKeyFollowsThePagesReadingOrder) {
    OpenViewPage();
    ASSERT_TRUE(ActivateSheet());
    const CViewProp& page = View();
    // The branches edit can take its turn because "Change with" is checked in a new document; Tab
    // passes over a disabled control.
    const std::vector<const QWidget*> expected = {
        page.m_pWidthSpin,       page.m_pHeightSpin,           page.m_pLineColorButton,
        page.m_pBackColorButton, page.m_pWidthByBranchesCheck, page.m_pLineWidthEdit,
        page.m_pBranchesEdit,    page.m_pAntialiasCheck};
    EXPECT_EQ(FocusByTab(page.m_pWidthSpin, expected.size()), expected);
    // Alt+W is the mnemonic of the "Width :" label, which passes the focus to its buddy. The Tab
    // run ended on the antialias box, so the focus really has to move.
    QTest::keyClick(sheet.get(), Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(FocusedControl(), page.m_pLineWidthEdit);
}

}  // namespace
