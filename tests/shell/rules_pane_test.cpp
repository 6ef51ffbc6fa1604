// The rules pane, driven offscreen through its real fields: edits applied at once, refusals that say
// why and change nothing, the picture of a run of edits, undo from inside a field, the pane following
// the document, its keyboard and screen-reader names, both languages, and where it is kept.
#include <QAbstractSpinBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "document/build_picture.h"
#include "document/doc_resources.h"
#include "document/picture_image.h"
#include "shell/properties/field_values.h"
#include "shell/properties/lsystem_prop.h"
#include "shell/properties/property_sheet_dialog.h"
#include "shell/properties/spin_edit.h"
#include "shell/properties/upper_case_edit.h"
#include "shell/resources/shell_ids.h"
#include "shell/rules_pane_keeper.h"
#include "shell/tendril_view.h"
#include "tests/document/picture_rows.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Drives the rules pane of a real main frame with keys, pastes and menu commands, then compares
// the fields with the document's settings, its picture and the undo history. The static helpers
// find the pane and its controls by object name, so a field's key is all a test needs. An applied
// edit starts a build that ends while the event loop runs, so WaitForBuild comes before a picture
// is read. PictureOf gives the reference picture for the same settings. A refusal shows on the
// field itself, while the inherited message list records boxes, which edits must not raise.
class RulesPaneTest : public ShellTest {
  protected:
    // The command toggles the pane. SetUp cleared the stored settings, so the pane starts hidden
    // and one call shows it. The window is activated first, because a field gets the keyboard
    // focus only in an active window.
    std::unique_ptr<FrameUnderTest> PaneFrame() {
        auto f = NewFrame();
        f->frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f->frame));
        f->frame.OnCommand(ID_VIEW_RULES_PANE);
        return f;
    }
    static QDockWidget* Pane(FrameUnderTest& f) { return f.frame.findChild<QDockWidget*>("rules pane"); }
    // Null when the pane has no control of that name; the test that walks through all settings
    // uses this to skip those the pane leaves out.
    static QWidget* Control(FrameUnderTest& f, const char* key) { return Pane(f)->findChild<QWidget*>(key); }
    // A spin box keeps its text in an inner line edit, which is returned in its place. For a
    // control that is neither, such as a colour button, the result is null, and Shown then turns
    // to the label.
    static QLineEdit* Edit(FrameUnderTest& f, const char* key) {
        QWidget* control = Control(f, key);
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
            return spin->findChild<QLineEdit*>();
        return qobject_cast<QLineEdit*>(control);
    }
    // What the field shows: its edit's text, or a colour's "(r,g,b)".
    static QString Shown(FrameUnderTest& f, SettingField id) {
        const char* key = FieldInfo(id).key;
        if (QLineEdit* edit = Edit(f, key))
            return edit->text();
        // A colour's text is in a separate label named after the key, as in "Line Color text".
        auto* text = Pane(f)->findChild<QLabel*>(QString(key) + " text");
        return text ? text->text() : QString();
    }
    // Puts text into the field at once, as a paste does.
    static void Paste(FrameUnderTest& f, const char* key, const QString& text) {
        QLineEdit* edit = Edit(f, key);
        edit->setFocus();
        edit->selectAll();
        // Replaces the selection in one change, so no half-typed text reaches the pane, unlike
        // Type, which sends a key for each character.
        edit->insert(text);
    }
    // Types text over the field's whole text, as the user would.
    static void Type(FrameUnderTest& f, const char* key, const QString& text) {
        QLineEdit* edit = Edit(f, key);
        ASSERT_NE(edit, nullptr) << key;
        edit->setFocus();
        edit->selectAll();
        // Typing an empty string sends no key at all, so the selected text has to be deleted
        // explicitly.
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
};

TEST_F(RulesPaneTest, EveryFieldAppliesWhatItReadsAtOnce) {
    // Each case gets its own frame, so a history count of 1 belongs to its edit alone. The seed
    // 4294967295 is the largest 32-bit unsigned value.
    const struct {
        const char* key;
        QString text;
        std::function<bool(const CPictureSettings&)> applied;
    } cases[] = {
        {"axiom", "f+f", [](const CPictureSettings& s) { return s.m_strAxiom == "F+F"; }},  // capitals
        {"newf", "F-F+", [](const CPictureSettings& s) { return s.m_strNewF == "F-F+"; }},
        {"newx", "[+F]", [](const CPictureSettings& s) { return s.m_strNewX == "[+F]"; }},
        {"newy", "-F", [](const CPictureSettings& s) { return s.m_strNewY == "-F"; }},
        {"newb", "BB", [](const CPictureSettings& s) { return s.m_strNewB == "BB"; }},
        {"angle Mul", "-3", [](const CPictureSettings& s) { return s.m_nAngleMul == -3; }},
        {"angle Dev", "7", [](const CPictureSettings& s) { return s.m_nAngleDev == 7u; }},
        {"turn Mul", "2", [](const CPictureSettings& s) { return s.m_nTurnMul == 2; }},
        {"turn Dev", "5", [](const CPictureSettings& s) { return s.m_nTurnDev == 5u; }},
        {"steps", "3", [](const CPictureSettings& s) { return s.m_nSteps == 3u; }},
        {"Line Width", "2.5", [](const CPictureSettings& s) { return s.m_dLineWidth == 2.5; }},
        {"newf", "f[+f]f | 2:f[-f]f",
         [](const CPictureSettings& s) { return s.m_strNewF == "F[+F]F | 2:F[-F]F"; }},
        {"Seed", "4294967295", [](const CPictureSettings& s) { return s.m_nSeed == 4294967295u; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto f = PaneFrame();
        // Many texts do not read halfway: "-3" passes through "-", and "[+F]" stays open until its
        // last key. These passing refusals must leave neither a message box nor an extra step.
        Type(*f, c.key, c.text);
        WaitForBuild(*f);
        EXPECT_TRUE(c.applied(f->doc));
        EXPECT_EQ(f->frame.History().Count(), 1);  // one burst, one step
        EXPECT_TRUE(f->doc.IsModified());
        EXPECT_TRUE(PictureRows(f->doc.GetImage()) == PictureOf(f->doc));
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(RulesPaneTest, ARefusedEditSaysWhyAndChangesNothing) {
    // Positions count from 1 over the whole text, blanks and earlier alternatives included: in "X
    // | Q" the Q is character 5, and in "F|0:F" the weight is character 3 although it belongs to
    // alternative 2.
    const struct {
        const char* key;
        QString text;
        QString reason;
        QString mended;
    } cases[] = {
        {"newf", "F+Q", "Character 3, \"Q\", is not a turtle command.", "F+F"},
        {"newx", "X[+F", "Character 2, \"[\", has no matching \"]\".", "X+F"},
        {"axiom", "F]", "Character 2, \"]\", closes no \"[\".", "F"},
        {"newb", QString(256, u'B'), "Character 256 is one too many. Enter no more than 255 characters.",
         "B"},
        {"steps", "101", "Enter an integer from 0 to 100.", "3"},
        {"angle Dev", "0", "Enter an integer from 1 to 1000.", "2"},
        {"turn Mul", "1x",
         "Character 2, \"x\", is not part of a number. Enter an integer from -1000 to 1000.", "2"},
        {"Line Width", "0", "Enter a number from 0.01 to 1000.0.", "2"},
        {"newf", "F|0:F", "Alternative 2, character 3: the weight \"0\" is not more than 0.", "F|F"},
        {"newx", "X | Q", "Character 5, \"Q\", is not a turtle command.", "X | F"},
        {"newy", "Y|[", "Character 3, \"[\", has no matching \"]\".", "Y|[Y]"},
        {"Seed", "4294967296", "Enter an integer from 0 to 4294967295.", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto f = PaneFrame();
        // Copies just the settings part of the document, to be compared with the same part after
        // the refusal.
        const CPictureSettings before = f->doc;
        const std::vector<BYTE> rows = PictureRows(f->doc.GetImage());
        Paste(*f, c.key, c.text);
        // Waiting after a refusal too lets a build that should not have started finish, so that
        // the picture check below would notice it.
        WaitForBuild(*f);
        QWidget* control = Control(*f, c.key);
        EXPECT_TRUE(control->property("refused").toBool());
        EXPECT_EQ(control->toolTip(), c.reason);
        // The reason is given twice, as a tip for the mouse and as a description for a screen
        // reader.
        EXPECT_EQ(control->accessibleDescription(), c.reason);
        EXPECT_EQ(Edit(*f, c.key)->text(), c.text);  // the text stays for the user to mend
        EXPECT_EQ(static_cast<const CPictureSettings&>(f->doc), before);
        EXPECT_TRUE(PictureRows(f->doc.GetImage()) == rows);
        EXPECT_EQ(f->frame.History().Count(), 0);
        // Mended, it is applied and the mark goes.
        Paste(*f, c.key, c.mended);
        WaitForBuild(*f);
        EXPECT_FALSE(control->property("refused").toBool());
        EXPECT_TRUE(control->accessibleDescription().isEmpty());
        // The refused text left no step behind, so the mended one is the first.
        EXPECT_EQ(f->frame.History().Count(), 1);
    }
}

// Typing goes through what does not read on the way: "F+[" waits for its "]", and what read before
// stays applied meanwhile.
TEST_F(RulesPaneTest, TypingOnPastARefusedTextAppliesWhatReadsAgain) {
    auto f = PaneFrame();
    Type(*f, "newf", "F[+F");
    WaitForBuild(*f);
    // Of the texts typed so far, "F", "F[", "F[+" and "F[+F", only the first reads, so it is the
    // one that stays applied.
    EXPECT_EQ(f->doc.m_strNewF, "F");
    EXPECT_TRUE(Control(*f, "newf")->property("refused").toBool());
    // The cursor still stands at the end, so the keys continue the refused text. The "]" makes it
    // readable again as "F[+F]", and the last F is applied on top of that.
    QTest::keyClicks(Edit(*f, "newf"), "]F");
    WaitForBuild(*f);
    EXPECT_EQ(f->doc.m_strNewF, "F[+F]F");
    EXPECT_FALSE(Control(*f, "newf")->property("refused").toBool());
    // The edits before and after the refusal join into one step.
    EXPECT_EQ(f->frame.History().Count(), 1);
}

// A run of keystrokes while builds run ends on the last edit's picture, exactly the one a build of
// those settings alone draws.
TEST_F(RulesPaneTest, ARunOfEditsEndsOnThePictureOfTheLast) {
    // No wait stands between the edits below, so a new one may arrive while the build of an
    // earlier one is running.
    auto f = PaneFrame();
    Type(*f, "axiom", "FX");
    Type(*f, "newf", "F");
    Type(*f, "turn Dev", "2");
    // With these rules X and Y together double at each step and each of them adds one F, so the
    // axiom's single F becomes 4096 after 12 steps.
    Type(*f, "steps", "12");
    Type(*f, "newx", "X+YF+");
    Edit(*f, "newy")->setFocus();
    for (const char* key : {"-", "F", "X", "-", "Y"}) {
        QTest::keyClicks(Edit(*f, "newy"), key);
        // Lets builds start and report between the keys; without it the edits would not mix with
        // the notifications of older builds.
        QCoreApplication::processEvents();
    }
    WaitForBuild(*f);
    EXPECT_EQ(f->doc.m_strNewY, "-FX-Y");
    const std::vector<BYTE> expected = PictureOf(f->doc);
    // Two empty pictures would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(PictureRows(f->doc.GetImage()) == expected);
    EXPECT_TRUE(messages.empty());
}

TEST_F(RulesPaneTest, CtrlZInAFieldUndoesTheDocumentAndTheFieldFollows) {
    auto f = PaneFrame();
    const CPictureSettings before = f->doc;
    const std::vector<BYTE> rows = PictureRows(f->doc.GetImage());
    Type(*f, "newf", "F+F");
    WaitForBuild(*f);
    // A line edit has an undo of its own. The key has to reach the document's undo instead, which
    // brings back the settings, the picture and the unmodified state together.
    QTest::keyClick(Edit(*f, "newf"), Qt::Key_Z, Qt::ControlModifier);
    WaitForBuild(*f);
    EXPECT_EQ(static_cast<const CPictureSettings&>(f->doc), before);
    EXPECT_EQ(Edit(*f, "newf")->text(), QString::fromStdString(before.m_strNewF));
    EXPECT_TRUE(PictureRows(f->doc.GetImage()) == rows);
    EXPECT_FALSE(f->doc.IsModified());
    // Sent to another field on purpose: redo works on the document from whichever field has the
    // keyboard, and the newf field must follow.
    QTest::keyClick(Edit(*f, "steps"), Qt::Key_Y, Qt::ControlModifier);
    WaitForBuild(*f);
    EXPECT_EQ(Edit(*f, "newf")->text(), "F+F");
    EXPECT_EQ(f->frame.History().Count(), 1);  // following the document made no step of its own
}

TEST_F(RulesPaneTest, ThePaneFollowsTheDocumentWithoutABuildOfItsOwn) {
    auto f = PaneFrame();
    // Stands in for the modal sheet: it changes the values and returns true, as if OK had been
    // pressed. Turning on m_bVrml is what enables the bend fields.
    f->frame.SetPropertiesEditor([](QWidget*, CPictureSettings& values) {
        values.m_strNewX = "X+F";
        values.m_dLineWidth = 4;
        values.m_crBackground = RGB(10, 20, 30);
        values.m_bVrml = TRUE;
        return true;
    });
    const struct {
        const char* name;
        // The commands run in this order on one frame, each starting from the state the last one
        // left. Undo therefore has a step to take back, and New comes last because it replaces the
        // values.
        UINT command;
    } cases[] = {{"Properties", ID_PROPERTIES}, {"More Steps", ID_MORE_STEPS}, {"Turn Left", ID_TURN_LEFT},
                 {"Less Steps", ID_LESS_STEPS}, {"Undo", ID_EDIT_UNDO},        {"New", ID_FILE_NEW}};
    // The answer to message boxes from here on; No lets New go on without saving the changed
    // document.
    answer = IDNO;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int steps = f->frame.History().Count();
        f->frame.OnCommand(c.command);
        WaitForBuild(*f);
        // Goes through the settings by number up to kBranches, so a field added to the pane within
        // that range is checked without a change here.
        for (int i = 0; i <= static_cast<int>(SettingField::kBranches); ++i) {
            const auto id = static_cast<SettingField>(i);
            if (!Control(*f, FieldInfo(id).key))
                continue;
            SCOPED_TRACE(FieldInfo(id).key);
            EXPECT_EQ(Shown(*f, id), FieldText(id, f->doc));
        }
        // The only step is the command's own (none for undo and New).
        EXPECT_LE(f->frame.History().Count(), steps + 1);
    }
    EXPECT_FALSE(Control(*f, "bend Mul")->isEnabled());  // a new document draws no scene
    f->frame.OnCommand(ID_PROPERTIES);
    EXPECT_TRUE(Control(*f, "bend Dev")->isEnabled());
}

TEST_F(RulesPaneTest, PaneAndSheetShowTheSameValues) {
    auto f = PaneFrame();
    Type(*f, "newf", "F+F-");
    Type(*f, "angle Mul", "5");
    WaitForBuild(*f);
    // The sheet starts from the document's settings as the pane left them, and it is rejected at
    // the end, so it hands nothing back.
    CPropertySheetDialog sheet(f->doc);
    sheet.show();
    CLSystemProp& page = *sheet.LSystemPage();
    EXPECT_EQ(page.m_pNewFEdit->text(), Edit(*f, "newf")->text());
    EXPECT_EQ(page.m_pAngleMulSpin->Edit()->text(), Edit(*f, "angle Mul")->text());
    sheet.reject();
}

TEST_F(RulesPaneTest, KeyboardAndScreenReaderReachEveryField) {
    auto f = PaneFrame();
    // Listed in Tab order. Both parts of an angle carry the group's title in their names, since
    // "pi *" alone would not tell a screen reader which angle is meant.
    const std::vector<std::pair<const char*, QString>> order = {
        {"axiom", "axiom"},
        {"newf", "newF"},
        {"newx", "newX"},
        {"newy", "newY"},
        {"newb", "newB"},
        {"angle Mul", "Start Angle pi *"},
        {"angle Dev", "Start Angle pi * /"},
        {"turn Mul", "XY Angle pi *"},
        {"turn Dev", "XY Angle pi * /"},
        {"bend Mul", "XZ Angle pi *"},
        {"bend Dev", "XZ Angle pi * /"},
        {"steps", "Steps Number"},
        {"Seed", "Seed"},
        {"Line Width", "Width"},
        {"Line Color", "Color"},
        {"Backgr Color", "Color"},
    };
    EXPECT_TRUE(Control(*f, "axiom")->hasFocus());  // where showing the pane puts the keyboard
    for (const auto& [key, name] : order) {
        SCOPED_TRACE(key);
        QWidget* control = Control(*f, key);
        EXPECT_EQ(control->accessibleName(), name);
        if (!control->isEnabled())
            continue;  // the XZ angle, for a scene only, is passed over
        // In a spin box the focus may be on the inner edit, so the loop climbs from the focused
        // widget to the control that holds it. It ends with null if the focus is outside the
        // control, and the check then fails.
        QWidget* focus = QApplication::focusWidget();
        while (focus && focus != control && !control->isAncestorOf(focus)) focus = focus->parentWidget();
        EXPECT_EQ(focus, control);
        // Goes to the widget that really has the focus, as a key press would, and moves on to the
        // next entry of the list.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Esc: back to the picture.
    Control(*f, "steps")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f->frame.View());
}

TEST_F(RulesPaneTest, RussianTitleLabelsAndReasons) {
    // Chosen before the frame is made, so that its texts are built in Russian. TearDown puts
    // English back for the next test.
    InstallInterfaceLanguage(true);
    auto f = PaneFrame();
    EXPECT_EQ(Pane(*f)->windowTitle(), QString::fromUtf8("L-система"));
    EXPECT_EQ(Control(*f, "steps")->accessibleName(), QString::fromUtf8("Кл-во шагов"));
    EXPECT_EQ(Control(*f, "angle Mul")->accessibleName(), QString::fromUtf8("Начальный угол пи *"));
    Paste(*f, "newf", "F+Q");
    // Read without waiting for a build: a refusal is marked during the edit itself.
    EXPECT_EQ(Control(*f, "newf")->toolTip(), QString::fromUtf8("Символ 3, «Q», не команда черепахи."));
    Paste(*f, "steps", "101");
    EXPECT_EQ(Control(*f, "steps")->toolTip(), QString::fromUtf8("Введите целое число от 0 до 100."));
}

// Hidden at the very first start, in the first window's 400 x 350; shown, the window grows within the
// screen; where the user left it, it comes back; the window's own layout value stays as it was.
TEST_F(RulesPaneTest, HiddenAtFirstThenKeptWhereTheUserLeftIt) {
    QRect grown;
    {
        // Three frames share one profile, since it is cleared only in SetUp. Each is closed and
        // destroyed before the next is made, which then reads the placement its predecessor
        // stored.
        auto f = NewFrame();
        EXPECT_TRUE(Pane(*f)->isHidden());
        EXPECT_EQ(f->frame.size(), QSize(400, 350));
        EXPECT_FALSE(f->frame.Actions().Action(ID_VIEW_RULES_PANE)->isChecked());
        f->frame.OnCommand(ID_VIEW_RULES_PANE);
        EXPECT_TRUE(Pane(*f)->isVisible());
        EXPECT_TRUE(f->frame.Actions().Action(ID_VIEW_RULES_PANE)->isChecked());
        EXPECT_GT(f->frame.width(), 400);
        EXPECT_LE(f->frame.frameGeometry().right(), f->frame.screen()->availableGeometry().right());
        // The window grew to make room for the pane, so of its 400 pixels the picture may lose no
        // more than 10.
        EXPECT_GE(f->frame.View()->width(), 390);  // the picture keeps its room
        grown = f->frame.geometry();
        f->frame.close();
    }
    const QString layout = AppSettings().value("Layout/Vantor Tendril").toString();
    // QRect::right() is the last column inside, left + width - 1, while the stored value is the
    // edge just past it. A window 600 wide at left 0 has right() 599 and is stored as 600; the
    // bottom works alike.
    EXPECT_EQ(layout, QString("44 0 1 0 0 0 0 %1 %2 %3 %4 ")
                          .arg(grown.left())
                          .arg(grown.top())
                          .arg(grown.right() + 1)
                          .arg(grown.bottom() + 1));
    // The first number tells whether the pane was shown; it becomes 0 below, once the pane has
    // been hidden.
    EXPECT_TRUE(AppSettings().value("Layout/Rules Pane").toString().startsWith("1 2 0 "));
    {
        // Made directly and not by NewFrame, as a later start of the program: the pane has to
        // appear from the stored placement, without a command.
        FrameUnderTest f;
        f.frame.show();
        EXPECT_TRUE(Pane(f)->isVisible());
        EXPECT_EQ(f.frame.geometry(), grown);
        f.frame.OnCommand(ID_VIEW_RULES_PANE);  // hidden again: the growth goes
        EXPECT_TRUE(Pane(f)->isHidden());
        EXPECT_EQ(f.frame.width(), grown.width());  // not grown here, so nothing to give back
        f.frame.close();
    }
    EXPECT_TRUE(AppSettings().value("Layout/Rules Pane").toString().startsWith("0 2 0 "));
    FrameUnderTest f;
    f.frame.show();
    EXPECT_TRUE(Pane(f)->isHidden());
}

TEST(PanePlacementTest, RoundTripsAndRefusesWhatItCannotRead) {
    // Every number but the two flags and the 1 is different, so a swapped pair would show in the
    // text.
    const PanePlacement floating{true, 1, true, 30, 40, 250, 380};
    EXPECT_EQ(PanePlacementToText(floating), "1 1 1 30 40 250 380 ");
    EXPECT_EQ(PanePlacementFromText(PanePlacementToText(floating))->top, 40);
    // In turn: no text, six numbers where seven are needed, a second number that is not accepted,
    // a size of 0, and a letter in place of a number.
    for (const char* malformed :
         {"", "1 2 0 0 0 250", "1 4 0 0 0 250 380 ", "1 2 0 0 0 0 380 ", "1 2 x 0 0 9 9"}) {
        SCOPED_TRACE(malformed);
        EXPECT_FALSE(PanePlacementFromText(malformed).has_value());
    }
}

}  // namespace

namespace {

// A production written as weighted alternatives reads in the pane as in a build: typed on, applied.
TEST_F(RulesPaneTest, AlternativesOfAProductionAreEditedLikeAnyRule) {
    auto f = PaneFrame();
    ASSERT_TRUE(f->frame.Files().OpenDocumentFile(TENDRIL_SOURCE_DIR "/examples/stochastic-bush.tdl"));
    WaitForBuild(*f);
    const std::string production = f->doc.m_strNewF;
    // Makes sure the example still has alternatives; with a plain rule the rest would pass without
    // testing them.
    ASSERT_NE(production.find('|'), std::string::npos);
    EXPECT_EQ(Edit(*f, "newf")->text(), QString::fromStdString(production));
    Edit(*f, "newf")->setFocus();
    // Moves the cursor to the end without selecting, so the "+" is added to the last alternative.
    // Type would replace the whole production.
    Edit(*f, "newf")->end(false);
    QTest::keyClicks(Edit(*f, "newf"), "+");
    WaitForBuild(*f);
    EXPECT_EQ(f->doc.m_strNewF, production + "+");
    EXPECT_FALSE(Control(*f, "newf")->property("refused").toBool());
    EXPECT_TRUE(PictureRows(f->doc.GetImage()) == PictureOf(f->doc));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
