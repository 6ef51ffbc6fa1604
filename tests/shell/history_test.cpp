// Undo and redo of the document's settings: each kind of step, the modified flag against the stack's
// clean state, the steps a new or opened document starts with, and the merging of field edits.
#include <QTest>

#include "document/doc_resources.h"
#include "shell/resources/shell_ids.h"
#include "shell/tendril_view.h"
#include "tests/common/test_env.h"
#include "tests/document/picture_rows.h"
#include "tests/shell/shell_fixture.h"

namespace {

class HistoryTest : public ShellTest {
  protected:
    void Run(FrameUnderTest& f, UINT id) {
        f.frame.OnCommand(id);
        WaitForBuild(f);
    }
};

TEST_F(HistoryTest, EachKindOfStepUndoesAndRedoesSettingsAndPixels) {
    const struct {
        const char* name;
        UINT command;
    } cases[] = {
        {"Properties", ID_PROPERTIES}, {"More Steps", ID_MORE_STEPS}, {"Less Steps", ID_LESS_STEPS},
        {"Turn Left", ID_TURN_LEFT},   {"Turn Right", ID_TURN_RIGHT}, {"Single Step", ID_SINGLE_STEP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = NewFrame();
        f->frame.SetPropertiesEditor([](QWidget*, CPictureSettings& values) {
            values.m_strNewF = "F+F--F+F";
            values.m_crLine = RGB(0, 128, 0);
            values.m_bAntialias = TRUE;
            return true;
        });
        const CPictureSettings before = f->doc;
        const std::vector<BYTE> beforeRows = PictureRows(f->doc.GetImage());
        Run(*f, c.command);
        const CPictureSettings after = f->doc;
        const std::vector<BYTE> afterRows = PictureRows(f->doc.GetImage());
        ASSERT_NE(after, before);
        ASSERT_NE(afterRows, beforeRows);
        EXPECT_EQ(f->frame.History().Count(), 1);

        // Ctrl+Z and Ctrl+Y, from the picture.
        QTest::keyClick(f->frame.View()->viewport(), Qt::Key_Z, Qt::ControlModifier);
        WaitForBuild(*f);
        EXPECT_EQ(static_cast<const CPictureSettings&>(f->doc), before);
        EXPECT_TRUE(PictureRows(f->doc.GetImage()) == beforeRows);
        EXPECT_FALSE(f->doc.IsModified());
        QTest::keyClick(f->frame.View()->viewport(), Qt::Key_Y, Qt::ControlModifier);
        WaitForBuild(*f);
        EXPECT_EQ(static_cast<const CPictureSettings&>(f->doc), after);
        EXPECT_TRUE(PictureRows(f->doc.GetImage()) == afterRows);
        EXPECT_TRUE(f->doc.IsModified());
        QTest::keyClick(f->frame.View()->viewport(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(f->doc.m_nSteps, after.m_nSteps);  // nothing left to redo
        EXPECT_TRUE(messages.empty());
    }
}

// F5 draws another picture of the same rules: a new seed, one step that undo takes back.
TEST_F(HistoryTest, NewVariationIsOneStep) {
    auto f = NewFrame();
    CPictureSettings stochastic = f->doc;
    stochastic.m_strNewF = "F-F++F-F | F+F--F+F | 2:F++F";
    stochastic.m_nSteps = 4;
    f->doc.ChangeSettings(stochastic);
    WaitForBuild(*f);
    const CPictureSettings before = f->doc;
    const std::vector<BYTE> beforeRows = PictureRows(f->doc.GetImage());
    QTest::keyClick(f->frame.View()->viewport(), Qt::Key_F5);
    WaitForBuild(*f);
    EXPECT_NE(f->doc.m_nSeed, before.m_nSeed);
    CPictureSettings expected = before;
    expected.m_nSeed = f->doc.m_nSeed;
    EXPECT_EQ(static_cast<const CPictureSettings&>(f->doc), expected);  // the seed, nothing else
    EXPECT_NE(PictureRows(f->doc.GetImage()), beforeRows);
    EXPECT_TRUE(PictureRows(f->doc.GetImage()) == PictureOf(f->doc));
    EXPECT_EQ(f->frame.History().Count(), 1);
    QTest::keyClick(f->frame.View()->viewport(), Qt::Key_Z, Qt::ControlModifier);
    WaitForBuild(*f);
    EXPECT_EQ(static_cast<const CPictureSettings&>(f->doc), before);
    EXPECT_TRUE(PictureRows(f->doc.GetImage()) == beforeRows);
}

TEST_F(HistoryTest, UndoAndRedoAreEnabledOnlyWithSomethingToDo) {
    auto f = NewFrame();
    QAction* undo = f->frame.Actions().Action(ID_EDIT_UNDO);
    QAction* redo = f->frame.Actions().Action(ID_EDIT_REDO);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    Run(*f, ID_MORE_STEPS);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    Run(*f, ID_EDIT_UNDO);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    // A command that changes nothing adds no step and leaves nothing to save.
    Run(*f, ID_START_BUILD);
    f->frame.SetPropertiesEditor([](QWidget*, CPictureSettings&) { return true; });
    Run(*f, ID_PROPERTIES);
    EXPECT_EQ(f->frame.History().Count(), 1);
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_FALSE(f->doc.IsModified());
}

TEST_F(HistoryTest, TheModifiedFlagAndTheSavePromptFollowTheCleanState) {
    auto f = NewFrame();
    const QString path = QString::fromStdString(testenv::MakeTempDir("history")) + "/saved.tdl";
    f->frame.Files().SetFileChooser([&](QWidget*, bool, const QString&) { return path; });
    Run(*f, ID_MORE_STEPS);
    Run(*f, ID_FILE_SAVE_AS);
    EXPECT_FALSE(f->doc.IsModified());
    Run(*f, ID_TURN_LEFT);
    EXPECT_TRUE(f->doc.IsModified());
    Run(*f, ID_EDIT_UNDO);  // back at the saved state
    EXPECT_FALSE(f->doc.IsModified());
    Run(*f, ID_EDIT_UNDO);  // before it
    EXPECT_TRUE(f->doc.IsModified());
    Run(*f, ID_EDIT_REDO);
    EXPECT_FALSE(f->doc.IsModified());
    EXPECT_TRUE(f->frame.close());
    EXPECT_TRUE(messages.empty()) << messages.front();  // no question to save
}

TEST_F(HistoryTest, NewAndOpenStartWithNoSteps) {
    auto f = NewFrame();
    answer = IDNO;
    Run(*f, ID_MORE_STEPS);
    ASSERT_EQ(f->frame.History().Count(), 1);
    Run(*f, ID_FILE_NEW);
    EXPECT_EQ(f->frame.History().Count(), 0);
    EXPECT_FALSE(f->doc.IsModified());
    Run(*f, ID_MORE_STEPS);
    ASSERT_TRUE(f->frame.Files().OpenDocumentFile(TENDRIL_SOURCE_DIR "/examples/plant-a.tdl"));
    WaitForBuild(*f);
    EXPECT_EQ(f->frame.History().Count(), 0);
    EXPECT_FALSE(f->frame.Actions().Action(ID_EDIT_UNDO)->isEnabled());
    EXPECT_FALSE(f->doc.IsModified());
}

// A burst of edits of one field is one step; a pause of a second or another field begins the next,
// and a burst that ends where it began leaves no step.
TEST_F(HistoryTest, FieldEditsMergeUntilAPauseOrAnotherField) {
    auto f = NewFrame();
    qint64 now = 0;
    CDocumentHistory& history = f->frame.History();
    history.SetClock([&] { return now; });
    const CPictureSettings start = f->doc;
    const auto edit = [&](int field, qint64 at, const std::string& rule) {
        now = at;
        CPictureSettings values = f->doc;
        (field == 0 ? values.m_strNewF : values.m_strAxiom) = rule;
        history.EditField(field, values);
    };
    edit(0, 0, "F-F++F-F+");
    edit(0, 400, "F-F++F-F++");
    edit(0, 1300, "F-F++F-F+++");  // within a second of the last edit
    EXPECT_EQ(history.Count(), 1);
    edit(0, 2400, "F-F++F-F");  // after a pause
    edit(1, 2500, "F++F");      // another field
    EXPECT_EQ(history.Count(), 3);
    edit(1, 2600, "F++F++F");  // back where the field began: the step goes
    EXPECT_EQ(history.Count(), 2);
    WaitForBuild(*f);
    history.Undo();
    EXPECT_EQ(f->doc.m_strNewF, "F-F++F-F+++");
    history.Undo();
    EXPECT_EQ(static_cast<const CPictureSettings&>(f->doc), start);
    WaitForBuild(*f);
}

}  // namespace
