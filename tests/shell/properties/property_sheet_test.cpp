// The sheet as a whole: pages in order, leaving a page takes its values, OK hands back every
// setting, and the Russian texts.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QTabWidget>
#include <QTranslator>

#include "document/new_document_values.h"
#include "shell/properties/lsystem_prop.h"
#include "shell/properties/spin_edit.h"
#include "shell/properties/upper_case_edit.h"
#include "shell/properties/variation_prop.h"
#include "shell/properties/view_prop.h"
#include "tests/shell/properties/sheet_fixture.h"

namespace {

using PropertySheetTest = SheetTest;

TEST_F(PropertySheetTest, CaptionThreePagesInOrderAndOkCancelOnly) {
    OpenSheet();
    EXPECT_EQ(sheet->windowTitle(), "Properties");
    ASSERT_EQ(sheet->Tabs()->count(), 3);
    EXPECT_EQ(sheet->Tabs()->tabText(0), "L- system");
    EXPECT_EQ(sheet->Tabs()->tabText(1), "V i e w");
    EXPECT_EQ(sheet->Tabs()->tabText(2), "Variation");
    EXPECT_EQ(sheet->Tabs()->currentIndex(), 0);
    // Compares the whole set of buttons, so an extra one such as Apply would fail here too.
    EXPECT_EQ(sheet->Buttons()->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

TEST_F(PropertySheetTest, OkWithoutChangeHandsBackWhatCameIn) {
    CPictureSettings values = NewDocumentValues();
    values.m_strNewY = "f-y";  // shown as it is, although typing would make capitals
    values.m_dLineWidth = 0.3;
    values.m_crLine = 0x00123456;
    OpenSheet(values);
    // Leaving the first page makes the sheet take its values, and accept() then takes those of the
    // second. Both pages thus pass their values through their fields and must lose nothing,
    // neither the small letters nor the 0.3.
    sheet->Tabs()->setCurrentIndex(1);
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(Values(), values);
}

TEST_F(PropertySheetTest, OkHandsBackEveryValueTypedOnBothPages) {
    OpenSheet();
    CLSystemProp& l = LSystem();
    // Rules are typed in small letters and expected in capitals below, because the edits convert
    // typing.
    Type(l.m_pAxiomEdit, "x");
    Type(l.m_pNewFEdit, "ff");
    Type(l.m_pNewXEdit, "x+yf");
    Type(l.m_pNewYEdit, "fx-y");
    Type(l.m_pNewBEdit, "b[f]");
    Type(l.m_pAngleMulSpin->Edit(), "-5");
    Type(l.m_pAngleDevSpin->Edit(), "7");
    Type(l.m_pTurnMulSpin->Edit(), "2");
    Type(l.m_pTurnDevSpin->Edit(), "9");
    Type(l.m_pStepsEdit, "6");
    // One click flips a box from its value in a new document: this one goes on, while the width by
    // branches box further down starts ticked and goes off.
    l.m_pVrmlCheck->click();
    Type(l.m_pBendMulSpin->Edit(), "3");
    Type(l.m_pBendDevSpin->Edit(), "11");
    l.m_pGzipCheck->click();
    sheet->Tabs()->setCurrentIndex(1);
    CViewProp& v = View();
    Type(v.m_pWidthSpin->Edit(), "640");
    Type(v.m_pHeightSpin->Edit(), "480");
    v.m_pWidthByBranchesCheck->click();
    Type(v.m_pLineWidthEdit, "2.5");
    v.m_pAntialiasCheck->click();
    sheet->accept();
    // A refused value would leave the sheet open, so the first message is printed to name the
    // field at fault.
    ASSERT_TRUE(messages.empty()) << messages[0].toStdString();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);

    // Starting from the new document's values means the settings not typed above, such as the
    // colours and the seed, are compared as well and must come back unchanged.
    CPictureSettings expected = NewDocumentValues();
    expected.m_strAxiom = "X";
    expected.m_strNewF = "FF";
    expected.m_strNewX = "X+YF";
    expected.m_strNewY = "FX-Y";
    expected.m_strNewB = "B[F]";
    expected.m_nAngleMul = -5;
    expected.m_nAngleDev = 7;
    expected.m_nTurnMul = 2;
    expected.m_nTurnDev = 9;
    expected.m_nSteps = 6;
    expected.m_bVrml = TRUE;
    expected.m_nBendMul = 3;
    expected.m_nBendDev = 11;
    expected.m_bGzip = TRUE;
    expected.m_nImageWidth = 640;
    expected.m_nImageHeight = 480;
    expected.m_bWidthByBranches = FALSE;
    expected.m_dLineWidth = 2.5;
    expected.m_bAntialias = TRUE;
    EXPECT_EQ(Values(), expected);
}

TEST_F(PropertySheetTest, LeavingAPageWithARefusedValueKeepsItShown) {
    OpenSheet();
    // One above the limit of 1000, which is itself accepted further down.
    Type(LSystem().m_pAngleDevSpin->Edit(), "1001");
    sheet->Tabs()->setCurrentIndex(1);
    // The switch was asked for but the sheet is back on the page with the refused value, so the
    // user sees the field that the message is about.
    EXPECT_EQ(sheet->Tabs()->currentIndex(), 0);
    EXPECT_TRUE(LSystem().isVisible());
    ExpectRefused(LSystem().m_pAngleDevSpin->Edit(),
                  "Start angle denominator:\nEnter an integer from 1 to 1000.");

    // Emptied so that the check after the next switch sees new messages only.
    messages.clear();
    Type(LSystem().m_pAngleDevSpin->Edit(), "1000");
    sheet->Tabs()->setCurrentIndex(1);
    EXPECT_EQ(sheet->Tabs()->currentIndex(), 1);
    EXPECT_TRUE(messages.empty());
    Type(View().m_pWidthSpin->Edit(), "2000");
    // The same rule holds going backwards: 2000 is above the 1024 allowed, so the second page
    // stays in front.
    sheet->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(sheet->Tabs()->currentIndex(), 1);
    ExpectRefused(View().m_pWidthSpin->Edit(), "Image width:\nEnter an integer from 16 to 1024.");
}

TEST_F(PropertySheetTest, TheVariationPageTakesTheSeed) {
    CPictureSettings values = NewDocumentValues();
    values.m_nSeed = 123;
    OpenSheet(values);
    sheet->Tabs()->setCurrentIndex(2);
    CVariationProp& r = *sheet->VariationPage();
    EXPECT_EQ(r.m_pSeedEdit->text(), "123");
    EXPECT_EQ(LabelOf(r.m_pSeedEdit), "Seed:");
    EXPECT_TRUE(r.m_pHint->text().contains("F[+F]F | 2:F[-F]F"));
    Shoot("variation");
    // This is 2 to the power of 32, one more than an unsigned 32-bit seed can hold. The largest
    // value that fits, 4294967295, is accepted below.
    Type(r.m_pSeedEdit, "4294967296");
    sheet->accept();
    ExpectRefused(r.m_pSeedEdit, "Seed:\nEnter an integer from 0 to 4294967295.");
    messages.clear();
    Type(r.m_pSeedEdit, "4294967295");
    // The refused accept() left the sheet open with the field editable, so the same sheet can be
    // accepted once the text is corrected.
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    values.m_nSeed = 4294967295u;
    EXPECT_EQ(Values(), values);
}

TEST_F(PropertySheetTest, AProductionWhoseAlternativesDoNotReadIsRefused) {
    OpenSheet();
    // Typing turns this into "F[+X] | X:F". The position in the message counts through the whole
    // text, spaces and bar included, which puts the second X at character 9.
    Type(LSystem().m_pNewXEdit, "f[+x] | x:f");
    sheet->accept();
    ExpectRefused(LSystem().m_pNewXEdit,
                  "newX:\nAlternative 2, character 9: the weight \"X\" is not a number.");
    messages.clear();
    Type(LSystem().m_pNewXEdit, "f[+x] | 0.5:f");
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(Values().m_strNewX, "F[+X] | 0.5:F");
}

TEST_F(PropertySheetTest, APageNeverShownHandsBackItsValuesUntouched) {
    CPictureSettings values = NewDocumentValues();
    values.m_nImageWidth = 4000;  // from a file: outside the page's range, but never edited
    OpenSheet(values);
    // The image size page is never brought to the front before this call, so its range of 16 to
    // 1024 isn't applied and 4000 passes through.
    sheet->accept();
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_EQ(Values().m_nImageWidth, 4000);
}

// Runs the sheet with the Russian translators installed. Each test opens its sheet in its own
// body, after SetUp, so the texts are already translated when the widgets are made.
class RussianSheetTest : public SheetTest {
  protected:
    void SetUp() override {
        SheetTest::SetUp();
        // A fatal failure in SetUp makes the test body be skipped, while TearDown still runs.
        ASSERT_TRUE(m_translator.load(QStringLiteral(":/i18n/properties_ru.qm")));
        QCoreApplication::installTranslator(&m_translator);
        // Qt's own texts (the buttons), as the program has them; not every machine has them.
        if (m_qtOwn.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qtOwn);
    }
    void TearDown() override {
        // The translators come out in reverse order and before the base class cleans up, so that
        // later tests see English again. Removing one that was never installed just returns false,
        // which covers machines without Qt's own file.
        QCoreApplication::removeTranslator(&m_qtOwn);
        QCoreApplication::removeTranslator(&m_translator);
        SheetTest::TearDown();
    }

  private:
    // installTranslator keeps only a pointer, so the translators are members and live until after
    // TearDown has removed them.
    QTranslator m_translator;
    QTranslator m_qtOwn;
};

TEST_F(RussianSheetTest, ShowsTheRussianTexts) {
    OpenSheet();
    EXPECT_EQ(sheet->windowTitle(), "Свойства");
    EXPECT_EQ(sheet->Tabs()->tabText(0), "L- система ");
    EXPECT_EQ(sheet->Tabs()->tabText(1), "В и д");
    const CLSystemProp& l = LSystem();
    EXPECT_EQ(LabelOf(l.m_pAngleMulSpin), "Начальный\nугол: пи *");
    EXPECT_EQ(LabelOf(l.m_pTurnMulSpin), "XY Угол:  pi *");
    EXPECT_EQ(LabelOf(l.m_pStepsEdit), "Кл-во шагов :");
    EXPECT_EQ(LabelOf(l.m_pBendMulSpin), "XZ Угол:    пи *");
    EXPECT_EQ(LabelOf(l.m_pBendDevSpin), "/");
    // The mnemonic mark is stripped, so the test fixes the wording and leaves the choice of access
    // key free.
    EXPECT_EQ(l.m_pGzipCheck->text().remove(u'&'), "GZ-сжатие");
    Shoot("lsystem_ru");
    const CViewProp& v = View();
    // The group boxes are reached through the colour labels inside them, so those labels must
    // remain direct children of their groups.
    EXPECT_EQ(qobject_cast<QGroupBox*>(v.m_pBackColorLabel->parentWidget())->title(), "Фон");
    EXPECT_EQ(qobject_cast<QGroupBox*>(v.m_pLineColorLabel->parentWidget())->title(), "Линии");
    EXPECT_EQ(v.m_pWidthByBranchesCheck->text().remove(u'&'), "Изменять делением на");
    EXPECT_EQ(v.m_pBranchesLabel->text().remove(u'&'), "ветви");
    EXPECT_EQ(v.m_pAntialiasCheck->text().remove(u'&'), "Рисовать\nс полутонами");
    sheet->Tabs()->setCurrentIndex(1);
    Shoot("view_ru");
    EXPECT_EQ(sheet->Tabs()->tabText(2), "Вариация");
    sheet->Tabs()->setCurrentIndex(2);
    EXPECT_EQ(LabelOf(sheet->VariationPage()->m_pSeedEdit), "Зерно:");
    Shoot("variation_ru");
}

TEST_F(RussianSheetTest, NamesARefusedValueInRussian) {
    OpenSheet();
    // The limit is 100, so 101 is the nearest refused value.
    Type(LSystem().m_pStepsEdit, "101");
    sheet->accept();
    ExpectRefused(LSystem().m_pStepsEdit, "Количество шагов:\nВведите целое число от 0 до 100.");
    Shoot("refused_ru");
}

}  // namespace
