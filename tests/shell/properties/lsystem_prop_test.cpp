// The "L- system" page: what it shows, what it refuses and accepts, and the XZ controls following
// the VRML value.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>
#include <functional>

#include "shell/properties/lsystem_prop.h"
#include "shell/properties/spin_edit.h"
#include "shell/properties/upper_case_edit.h"
#include "tests/shell/properties/sheet_fixture.h"

namespace {

using LSystemPageTest = SheetTest;

// Takes the numerator's state as the reference and expects the denominator, the gzip box and the
// label to agree with it. The checks don't stop the test, so a control out of step is reported and
// the caller still gets an answer.
bool XzControlsEnabled(const CLSystemProp& page) {
    const bool enabled = page.m_pBendMulSpin->isEnabled();
    EXPECT_EQ(page.m_pBendDevSpin->isEnabled(), enabled);
    EXPECT_EQ(page.m_pGzipCheck->isEnabled(), enabled);
    EXPECT_EQ(page.m_pBendLabel->isEnabled(), enabled);
    return enabled;
}

TEST_F(LSystemPageTest, ShowsANewDocumentWithItsLabels) {
    OpenSheet();
    const CLSystemProp& page = LSystem();
    struct Row {
        QLineEdit* edit;
        const char* label;
        const char* text;
    };
    // The rows hold the values of a new document. The XZ denominator has a label with a single
    // space, which LabelOf tells apart from having no label at all.
    const Row rows[] = {
        {page.m_pAxiomEdit, "axiom:", "F++F++F"},
        {page.m_pNewFEdit, "newF:", "F-F++F-F"},
        {page.m_pNewXEdit, "newX:", ""},
        {page.m_pNewYEdit, "newY:", ""},
        {page.m_pNewBEdit, "newB:", ""},
        {page.m_pAngleMulSpin->Edit(), "Start Angle: pi *", "0"},
        {page.m_pAngleDevSpin->Edit(), "/", "1"},
        {page.m_pTurnMulSpin->Edit(), "XY Angle:  pi *", "1"},
        {page.m_pTurnDevSpin->Edit(), "/", "3"},
        {page.m_pStepsEdit, "Steps Number :", "2"},
        {page.m_pBendMulSpin->Edit(), "XZ Angle:  pi *", "0"},
        {page.m_pBendDevSpin->Edit(), " ", "3"},  // no label in English
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.edit->text(), row.text);
        // A label's buddy is the whole control. An edit that sits directly on the page is its own
        // control, while the inner edit of a spin has the spin as its parent, so the lookup goes
        // one level up.
        const QWidget* control = row.edit->parentWidget() == &page ? row.edit : row.edit->parentWidget();
        EXPECT_EQ(LabelOf(control), row.label);
    }
    EXPECT_EQ(page.m_pVrmlCheck->text().remove(u'&'), "VRML");
    EXPECT_EQ(page.m_pGzipCheck->text().remove(u'&'), "GZiped");
    EXPECT_FALSE(page.m_pVrmlCheck->isChecked());
    EXPECT_FALSE(page.m_pGzipCheck->isChecked());
    EXPECT_FALSE(XzControlsEnabled(page));
    Shoot("lsystem_en");
}

TEST_F(LSystemPageTest, VrmlClicksEnableTheXzControlsAndGzip) {
    OpenSheet();
    LSystem().m_pVrmlCheck->click();
    // The member follows the click at once, without OK or a change of page.
    EXPECT_TRUE(LSystem().m_bVrml);
    EXPECT_TRUE(XzControlsEnabled(LSystem()));
    LSystem().m_pVrmlCheck->click();
    EXPECT_FALSE(XzControlsEnabled(LSystem()));
    EXPECT_TRUE(messages.empty());
}

TEST_F(LSystemPageTest, FailedVrmlClickLeavesControlsAsTheValue) {
    OpenSheet();
    // 101 is one above the limit, so the exchange that the click starts fails at the steps and
    // never brings the new VRML state into the page. The box itself stays checked, but the value
    // is still false, and the XZ controls go by the value rather than by the check mark.
    Type(LSystem().m_pStepsEdit, "101");
    LSystem().m_pVrmlCheck->click();
    ExpectRefused(LSystem().m_pStepsEdit, "Steps number:\nEnter an integer from 0 to 100.");
    EXPECT_TRUE(LSystem().m_pVrmlCheck->isChecked());
    EXPECT_FALSE(LSystem().m_bVrml);
    EXPECT_FALSE(XzControlsEnabled(LSystem()));
    Shoot("refused_en");
}

TEST_F(LSystemPageTest, RuleEditsTurnTypedLettersIntoCapitals) {
    OpenSheet();
    for (QLineEdit* edit :
         {static_cast<QLineEdit*>(LSystem().m_pAxiomEdit), static_cast<QLineEdit*>(LSystem().m_pNewYEdit)}) {
        // Sent as key presses, because the change to capitals is about typing. Brackets and signs
        // must come through unchanged.
        Type(edit, "f[+x]-yb");
        EXPECT_EQ(edit->text(), "F[+X]-YB");
    }
}

// One refused input. The edit is found by a function and not stored as a pointer, because each
// case opens a new sheet and the widgets of the previous one are gone by then.
struct RefusedCase {
    const char* name;
    std::function<QLineEdit*(CLSystemProp&)> edit;
    QString text;
    const char* message;
};

TEST_F(LSystemPageTest, RefusesAValueOutsideItsRangeOnOk) {
    // Most numeric and length cases lie just past a limit: 101 against 100, 256 characters against
    // 255, 1001 against 1000, 2147483648 against 2147483647. "2x" must not be read as 2, and an
    // empty field must not be read as 0 or left at its old value.
    const RefusedCase cases[] = {
        {"steps 101", [](CLSystemProp& p) { return p.m_pStepsEdit; }, "101",
         "Steps number:\nEnter an integer from 0 to 100."},
        {"steps unreadable", [](CLSystemProp& p) { return p.m_pStepsEdit; }, "2x",
         "Steps number:\nEnter an integer from 0 to 100."},
        {"steps negative", [](CLSystemProp& p) { return p.m_pStepsEdit; }, "-1",
         "Steps number:\nEnter an integer from 0 to 100."},
        {"newF 256", [](CLSystemProp& p) { return p.m_pNewFEdit; }, QString(256, u'F'),
         "newF:\nEnter no more than 255 characters."},
        {"newB 256", [](CLSystemProp& p) { return p.m_pNewBEdit; }, QString(256, u'B'),
         "newB:\nEnter no more than 255 characters."},
        {"start numerator 1001", [](CLSystemProp& p) { return p.m_pAngleMulSpin->Edit(); }, "1001",
         "Start angle numerator:\nEnter an integer from -1000 to 1000."},
        {"start denominator 0", [](CLSystemProp& p) { return p.m_pAngleDevSpin->Edit(); }, "0",
         "Start angle denominator:\nEnter an integer from 1 to 1000."},
        {"XY numerator -1001", [](CLSystemProp& p) { return p.m_pTurnMulSpin->Edit(); }, "-1001",
         "XY angle numerator:\nEnter an integer from -1000 to 1000."},
        {"XY denominator empty", [](CLSystemProp& p) { return p.m_pTurnDevSpin->Edit(); }, "",
         "XY angle denominator:\nEnter an integer from 1 to 1000."},
        {"XZ numerator beyond 32 bits", [](CLSystemProp& p) { return p.m_pBendMulSpin->Edit(); },
         "2147483648", "XZ angle numerator:\nEnter an integer from -2147483648 to 2147483647."},
        {"XZ denominator negative", [](CLSystemProp& p) { return p.m_pBendDevSpin->Edit(); }, "-3",
         "XZ angle denominator:\nEnter an integer from 0 to 4294967295."},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // ExpectRefused wants exactly one message, so the one from the previous case has to go
        // first.
        messages.clear();
        OpenSheet();
        LSystem().m_pVrmlCheck->click();  // the XZ fields take input only for a scene
        QLineEdit* edit = c.edit(LSystem());
        // Puts the text in directly, which spares 256 key presses in the long cases.
        edit->setText(c.text);
        sheet->accept();
        ExpectRefused(edit, c.message);
    }
}

// Two values are bad here, 0 for the XY denominator and 500 for the steps, yet only one message
// may appear. The denominator comes first in the exchange, so the steps still hold the 2 of a new
// document.
TEST_F(LSystemPageTest, StopsAtTheFirstValueThatFailsInExchangeOrder) {
    OpenSheet();
    Type(LSystem().m_pNewXEdit, "FX");
    Type(LSystem().m_pTurnDevSpin->Edit(), "0");
    Type(LSystem().m_pStepsEdit, "500");
    sheet->accept();
    ExpectRefused(LSystem().m_pTurnDevSpin->Edit(),
                  "XY angle denominator:\nEnter an integer from 1 to 1000.");
    EXPECT_EQ(LSystem().m_strNewX, "FX");  // taken before the failure
    EXPECT_EQ(LSystem().m_nSteps, 2u);     // never reached
}

TEST_F(LSystemPageTest, AcceptsAnyXzFractionAndLongProductions) {
    OpenSheet();
    CLSystemProp& page = LSystem();
    // Has to come before the XZ input: a disabled widget drops key presses, and a disabled check
    // box ignores click().
    page.m_pVrmlCheck->click();
    Type(page.m_pBendMulSpin->Edit(), "-123456");
    // The XZ denominator may be 0, unlike the other two denominators, whose range starts at 1.
    Type(page.m_pBendDevSpin->Edit(), "0");
    page.m_pGzipCheck->click();
    // 10000 characters here and 3000 for newX show that these two are not held to the 255
    // characters of newF, which is filled exactly to its limit below.
    const QString axiom(10000, u'F');
    page.m_pAxiomEdit->setText(axiom);
    page.m_pNewXEdit->setText(QString(3000, u'X'));
    page.m_pNewFEdit->setText(QString(255, u'F'));
    Type(page.m_pStepsEdit, "100");
    sheet->accept();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    const CPictureSettings values = Values();
    EXPECT_EQ(values.m_nBendMul, -123456);
    EXPECT_EQ(values.m_nBendDev, 0u);
    EXPECT_TRUE(values.m_bVrml);
    EXPECT_TRUE(values.m_bGzip);
    EXPECT_EQ(values.m_strAxiom, axiom.toStdString());
    EXPECT_EQ(values.m_strNewX.size(), 3000u);
    EXPECT_EQ(values.m_strNewF.size(), 255u);
    EXPECT_EQ(values.m_nSteps, 100u);
}

TEST_F(LSystemPageTest, TabFollowsExchangeOrderMnemonicsReachFields) {
    OpenSheet();
    // Keyboard focus and mnemonics work only in the active window, so there is no point in going
    // on without it.
    ASSERT_TRUE(ActivateSheet());
    const CLSystemProp& page = LSystem();
    const std::vector<const QWidget*> expected = {
        page.m_pAxiomEdit,   page.m_pNewFEdit,     page.m_pNewXEdit,     page.m_pNewYEdit,
        page.m_pNewBEdit,    page.m_pAngleMulSpin, page.m_pAngleDevSpin, page.m_pTurnMulSpin,
        page.m_pTurnDevSpin, page.m_pStepsEdit,    page.m_pVrmlCheck};  // XZ controls disabled
    // The starting control counts as visited, so the eleven controls take ten presses of Tab.
    EXPECT_EQ(FocusByTab(page.m_pAxiomEdit, expected.size()), expected);

    // A mnemonic in a label moves the focus to the label's buddy, so this also checks that the
    // labels are tied to the right fields.
    QTest::keyClick(sheet.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(FocusedControl(), page.m_pStepsEdit);
    QTest::keyClick(sheet.get(), Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(FocusedControl(), page.m_pTurnMulSpin);
    QTest::keyClick(sheet.get(), Qt::Key_V, Qt::AltModifier);  // a mnemonic clicks after a moment
    // Keeps the event loop running until the delayed click has arrived, or gives up after the
    // default timeout and fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.m_pVrmlCheck->isChecked(); }));
    EXPECT_TRUE(XzControlsEnabled(page));
}

}  // namespace
