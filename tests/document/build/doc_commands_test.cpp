/*
 * Sends command ids to a document and checks what each one leaves behind: settings, modified flag,
 * number of images created, progress phases and messages. Every test starts from a new document
 * whose first builds are over. Tests that only need the outcome go through RunCommand, which waits
 * for the build; those that look at a running build call the document directly and finish or break
 * the build themselves. The property sheet is played by a function in frame.sheet that edits the
 * values and returns whether they were accepted.
 */
#include "document/doc_commands.h"

#include <functional>
#include <utility>

#include "document/doc_clipboard.h"
#include "tests/document/build/doc_fixture.h"

namespace {

class RecordingCmdUI : public CCmdUI {
  public:
    // Both start at values that show whether the document answered: enabled turns true only
    // through Enable, and check stays -1 until SetCheck is called.
    bool enabled = false;
    int check = -1;
    void Enable(bool on) override { enabled = on; }
    void SetCheck(int value) override { check = value; }
};

class DocCommandsTest : public DocTest {
  protected:
    void SetUp() override {
        DocTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        FinishBuilds();
        UseCheapGrammar();
        // Drops what the setup itself reported, so a later check for no messages covers the test's
        // own steps only.
        messages.clear();
    }

    // Runs a command and its build; true when it started a build.
    bool RunCommand(UINT id) {
        // A build is recognised by the phases it adds to the progress record, so the count is
        // taken before the command and compared once the builds are over.
        const std::size_t phasesBefore = frame.progress.phases.size();
        EXPECT_TRUE(doc.OnCommand(id));
        FinishBuilds();
        return frame.progress.phases.size() > phasesBefore;
    }
};

TEST_F(DocCommandsTest, StepCommandsStopAtTheirLimitsAndStillRebuild) {
    // The upper limit is 99, but a count already above it, such as 150, is kept and not pulled
    // down to 99. Cases that leave the count unchanged must still rebuild and set the modified
    // flag.
    struct Case {
        UINT command;
        DWORD before;
        DWORD after;
    } const cases[] = {
        {ID_MORE_STEPS, 98, 99}, {ID_MORE_STEPS, 99, 99}, {ID_MORE_STEPS, 150, 150},  {ID_LESS_STEPS, 1, 0},
        {ID_LESS_STEPS, 0, 0},   {ID_SINGLE_STEP, 7, 0},  {ID_SINGLE_STEP_KEY, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command << " at " << c.before);
        doc.m_nSteps = c.before;
        doc.SetModifiedFlag(false);
        EXPECT_TRUE(RunCommand(c.command));
        EXPECT_EQ(doc.m_nSteps, c.after);
        EXPECT_TRUE(doc.IsModified());
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocCommandsTest, TurnsSnapToWholeUnitsOfPiOver24) {
    // The old angle is rounded to the nearest 24th before the turn adds or takes one. 1/3 is
    // exactly 8/24, so left gives 9 and right 7. 1/5 is 4.8/24, which rounds to 5, so left gives
    // 6; cutting it to 4 would give 5. -1/5 rounds to -5 in the same way, and right gives -6.
    struct Case {
        LONG mul;
        DWORD dev;
        UINT command;
        LONG expected;
    } const cases[] = {
        {0, 1, ID_TURN_LEFT, 1}, {1, 3, ID_TURN_LEFT, 9},    {1, 3, ID_TURN_RIGHT, 7},
        {1, 5, ID_TURN_LEFT, 6}, {-1, 5, ID_TURN_RIGHT, -6}, {0, 1, ID_TURN_RIGHT, -1},
        {7, 0, ID_TURN_LEFT, 1},  // a zero denominator from a file counts as angle 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mul << "/" << c.dev << " command " << c.command);
        doc.m_nAngleMul = c.mul;
        doc.m_nAngleDev = c.dev;
        EXPECT_TRUE(RunCommand(c.command));
        EXPECT_EQ(doc.m_nAngleMul, c.expected);
        EXPECT_EQ(doc.m_nAngleDev, 24u);
    }
}

TEST_F(DocCommandsTest, SingleStepIsEnabledWheneverStepsIsNotZero) {
    for (const DWORD steps : {0u, 1u, 5u}) {
        doc.m_nSteps = steps;
        RecordingCmdUI ui;
        EXPECT_TRUE(doc.OnUpdateCommand(ID_SINGLE_STEP, ui));
        EXPECT_EQ(ui.enabled, steps != 0) << steps;
        // Its key has no rule of its own: always enabled.
        RecordingCmdUI key;
        EXPECT_TRUE(doc.OnUpdateCommand(ID_SINGLE_STEP_KEY, key));
        EXPECT_TRUE(key.enabled) << steps;
    }
    RecordingCmdUI other;
    EXPECT_TRUE(doc.OnUpdateCommand(ID_MORE_STEPS, other));
    EXPECT_TRUE(other.enabled);
    // An id the document does not know is refused by both the update and the command call.
    EXPECT_FALSE(doc.OnUpdateCommand(12345, other));
    EXPECT_FALSE(doc.OnCommand(12345));
}

TEST_F(DocCommandsTest, PauseTogglesAndBreakWhilePausedEndsSilently) {
    doc.m_strNewF = "FF";
    // The checks below need a build that is still running, hence a costly one: doubling F in each
    // of 18 steps makes 2^18 = 262144 of every F at the start.
    doc.m_nSteps = 18;
    doc.OnStartBuild();
    RecordingCmdUI pause, brk;
    doc.OnUpdateCommand(ID_PAUSE_BUILD, pause);
    doc.OnUpdateCommand(ID_BREAK_BUILD, brk);
    EXPECT_TRUE(pause.enabled);
    EXPECT_EQ(pause.check, 0);
    EXPECT_TRUE(brk.enabled);

    doc.OnCommand(ID_PAUSE_BUILD);
    doc.OnUpdateCommand(ID_PAUSE_BUILD, pause);
    EXPECT_EQ(pause.check, 1);
    doc.OnCommand(ID_PAUSE_BUILD);
    EXPECT_FALSE(doc.IsBuildPaused());
    // The second command resumed the build; this third one pauses it again, so that the break
    // below meets a paused build.
    doc.OnCommand(ID_PAUSE_BUILD);
    EXPECT_TRUE(doc.IsBuildPaused());

    doc.OnCommand(ID_BREAK_BUILD);
    EXPECT_FALSE(doc.IsBuildRunning());
    // Delivers what the ended build may still have queued, so that a late message or phase would
    // show in the checks that follow.
    PumpQueued();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(frame.progress.phases.back(), "Ready");
    doc.OnUpdateCommand(ID_PAUSE_BUILD, pause);
    doc.OnUpdateCommand(ID_BREAK_BUILD, brk);
    EXPECT_FALSE(pause.enabled);
    EXPECT_FALSE(brk.enabled);
}

TEST_F(DocCommandsTest, StartWhileRunningBreaksAndStartsAgain) {
    doc.m_strNewF = "FF";
    doc.m_nSteps = 18;
    doc.OnStartBuild();
    // Not sent through RunCommand, which would wait for the new build to end before its running
    // state could be checked.
    doc.OnCommand(ID_START_BUILD);
    EXPECT_TRUE(doc.IsBuildRunning());
    FinishBuilds();
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocCommandsTest, PropertiesWithoutChangeDoNothing) {
    const int images = imagesCreated;
    const std::size_t phases = frame.progress.phases.size();
    doc.SetModifiedFlag(false);
    EXPECT_TRUE(doc.OnCommand(ID_PROPERTIES));
    EXPECT_EQ(imagesCreated, images);
    EXPECT_EQ(frame.progress.phases.size(), phases);
    EXPECT_FALSE(doc.IsBuildRunning());
    EXPECT_FALSE(doc.IsModified());

    // The sheet changes its values and then cancels, so the 9 must not reach the document.
    frame.sheet = [](CPictureSettings& values) {
        values.m_nSteps = 9;
        return false;  // cancelled
    };
    doc.OnProperties();
    EXPECT_EQ(imagesCreated, images);
    EXPECT_NE(doc.m_nSteps, 9u);
}

TEST_F(DocCommandsTest, AntialiasingChangeMakesNewImageAndRebuilds) {
    const int images = imagesCreated;
    doc.SetModifiedFlag(false);
    frame.sheet = [](CPictureSettings& values) {
        // Flips the value instead of setting it, so this is a change whatever the document starts
        // with.
        values.m_bAntialias = !values.m_bAntialias;
        return true;
    };
    const BOOL before = doc.m_bAntialias;
    EXPECT_TRUE(RunCommand(ID_PROPERTIES));
    EXPECT_EQ(imagesCreated, images + 1);
    EXPECT_NE(doc.m_bAntialias, before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(frame.progress.phases.back(), "Ready");
}

TEST_F(DocCommandsTest, AnyPropertyChangeModifiesRemakesAndRebuilds) {
    const std::pair<const char*, std::function<void(CPictureSettings&)>> changes[] = {
        {"line colour", [](CPictureSettings& v) { v.m_crLine = 0x0000FF; }},
        {"production", [](CPictureSettings& v) { v.m_strNewF = "F+F"; }},
        {"branches", [](CPictureSettings& v) { v.m_dBranches = 3.5; }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        FinishBuilds();
        const int images = imagesCreated;
        doc.SetModifiedFlag(false);
        // Copies only the settings part of the document. The same change is applied to this copy
        // and in the sheet, so comparing the whole also shows that no other setting moved.
        CPictureSettings expected = doc;
        change(expected);
        // The init-capture gives the structured binding a name the lambda can hold. It refers to
        // an element of changes, which outlives the command run below.
        frame.sheet = [&change = change](CPictureSettings& values) {
            change(values);
            return true;
        };
        EXPECT_TRUE(RunCommand(ID_PROPERTIES));  // rebuilt
        // The sheet makes a new image even when the size stays, unlike ChangeSettings.
        EXPECT_EQ(imagesCreated, images + 1);
        EXPECT_EQ(static_cast<const CPictureSettings&>(doc), expected);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(DocCommandsTest, PropertiesNewSizeGivesAnImageOfThatSize) {
    frame.sheet = [](CPictureSettings& values) {
        values.m_nImageWidth = 64;
        values.m_nImageHeight = 32;
        return true;
    };
    EXPECT_TRUE(RunCommand(ID_PROPERTIES));
    EXPECT_EQ(ImageSize(), (SIZE{64, 32}));
}

// An edit keeps the image while the size stays, and makes one of the new size when it changes.
TEST_F(DocCommandsTest, ChangeSettingsRemakesTheImageOnlyForANewSize) {
    struct Case {
        const char* name;
        std::function<void(CPictureSettings&)> change;
        int newImages;
        bool modified;
    };
    const Case cases[] = {
        {"nothing", [](CPictureSettings&) {}, 0, false},
        {"production", [](CPictureSettings& v) { v.m_strNewF = "F+F"; }, 0, true},
        {"background", [](CPictureSettings& v) { v.m_crBackground = RGB(1, 2, 3); }, 0, true},
        {"size", [](CPictureSettings& v) { v.m_nImageWidth = 48; }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FinishBuilds();
        doc.SetModifiedFlag(false);
        const int images = imagesCreated;
        const std::size_t phases = frame.progress.phases.size();
        // Starts from the document as the previous case left it, so the changes add up from case
        // to case.
        CPictureSettings values = doc;
        c.change(values);
        doc.ChangeSettings(values);
        EXPECT_EQ(static_cast<const CPictureSettings&>(doc), values);
        EXPECT_EQ(imagesCreated, images + c.newImages);
        EXPECT_EQ(doc.IsModified(), c.modified);
        EXPECT_EQ(frame.progress.phases.size() > phases, c.modified);  // rebuilt, or left alone
    }
    // The last case set only the width to 48; the height is still the document's own.
    EXPECT_EQ(ImageSize(), (SIZE{48, doc.m_nImageHeight}));
}

TEST_F(DocCommandsTest, ViewVrmlOpensSceneOfSavedDocumentOnly) {
    // The new document has no path yet, so there is no scene name to derive and nothing is opened.
    doc.OnCommand(ID_VIEW_VRML);
    EXPECT_TRUE(opened.empty());
    doc.SetPathName("/pictures/fern.tdl");
    doc.OnCommand(ID_VIEW_VRML);
    EXPECT_EQ(opened, std::vector<std::string>{"/pictures/fern.wrl"});
}

TEST_F(DocCommandsTest, CopyHandsThePackedBitmapToTheClipboard) {
    frame.sheet = [](CPictureSettings& values) {
        values.m_nImageWidth = 256;
        values.m_nImageHeight = 256;
        return true;
    };
    RunCommand(ID_PROPERTIES);
    std::size_t handed = 0;
    LONG width = 0;
    const ClipboardSink previous = SetClipboardSink([&](const void* block, std::size_t bytes) {
        handed = bytes;
        width = static_cast<const BITMAPINFOHEADER*>(block)->biWidth;
        return true;
    });
    doc.OnCommand(ID_EDIT_COPY);
    // The sink writes to local variables by reference, so it is taken out before they go out of
    // scope.
    SetClipboardSink(previous);
    // The 40-byte header plus 256 * 256 pixels of 3 bytes: 40 + 196608 = 196648. A row is 768
    // bytes, already a multiple of 4, so it has no padding.
    EXPECT_EQ(handed, 196648u);
    EXPECT_EQ(width, 256);
}

}  // namespace
