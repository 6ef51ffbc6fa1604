/*
 * Runs a document through its new, open, save, property and build commands and checks what is left
 * behind: settings, picture, messages, progress phases and files. Builds finish on the event loop,
 * so a test calls FinishBuilds before it reads anything a build may change. Many tests first make
 * a new document and let it finish, which gives them a known picture at two steps to compare with.
 * Grammar fields are written straight into the document, which starts nothing, so OnStartBuild
 * follows. A failed build may be retried with one step fewer, which shows in m_nSteps and in the
 * number of messages.
 */
#include "document/tendril_doc.h"

#include <cstdlib>
#include <filesystem>

#include "document/image_server_advice.h"
#include "document/new_document_values.h"
#include "imageserver/interfaces/i_image_draw.h"
#include "platform/guid.h"
#include "tests/common/test_env.h"
#include "tests/document/build/doc_fixture.h"

namespace {

// Bytes of the image's pixel rows that differ from white.
int InkedBytes(IImage* image) {
    BYTE* bits = nullptr;
    SIZE size{};
    // A missing or unreadable image gives -1, not 0, so it fails the "more than 0" checks and
    // stays distinct from an all-white picture.
    if (!image || FAILED(image->GetBits(&bits)) || FAILED(image->GetSize(&size)))
        return -1;
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and a stride of 16. The
    // loop below stops at the 15th, so padding is not counted as ink.
    const int stride = (size.cx * 3 + 3) / 4 * 4;
    int inked = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx * 3; ++x) inked += bits[y * stride + x] != 0xFF;
    return inked;
}

// The whole path of a fresh document, from the first phase text to the last. The finished build
// must leave it unmodified and unnamed.
TEST_F(DocTest, NewDocumentDrawsTheSnowflakeAndEndsReady) {
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(static_cast<const CPictureSettings&>(doc) == NewDocumentValues());
    // Whether the build is still running here depends on timing, so a phase already recorded is
    // accepted as proof that it started.
    EXPECT_TRUE(doc.IsBuildRunning() || !frame.progress.phases.empty());
    FinishBuilds();
    EXPECT_EQ(ImageSize(), (SIZE{400, 300}));
    EXPECT_GT(InkedBytes(doc.GetImage()), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_TRUE(messages.empty());
    ASSERT_FALSE(frame.progress.phases.empty());
    EXPECT_EQ(frame.progress.phases.front(), "Wait, please...");
    EXPECT_EQ(frame.progress.phases.back(), "Ready");
    EXPECT_GT(view.updates, 0);
}

// The retry must repair the document by itself: a single message means that the second attempt, at
// 19 steps, succeeded.
TEST_F(DocTest, ExpansionOverTheLimitRetriesWithOneStepFewer) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    doc.m_strAxiom = "F";
    // Each step doubles the F's: 20 steps would give 1,048,576 commands, over the limit of
    // 524,288, while 19 steps give exactly 524,288 and are still drawn.
    doc.m_strNewF = "FF";
    doc.m_nSteps = 20;
    doc.OnStartBuild();
    FinishBuilds();
    EXPECT_EQ(messages, std::vector<std::string>{"Too complex script!"});
    EXPECT_EQ(doc.m_nSteps, 19u);
    // Lowering the step count after a failure does not count as an edit by the user.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_GT(InkedBytes(doc.GetImage()), 0);
    EXPECT_EQ(frame.progress.phases.back(), "Ready");
}

// No number of steps mends a production whose alternatives do not read (a file that holds one).
TEST_F(DocTest, AlternativesThatDoNotReadAreNamedOnceWithoutRetrying) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    // Counted from 1 with the spaces included, the "0" is character 7, which is the place the
    // message must name.
    doc.m_strNewF = "F-F | 0:F";
    doc.m_nSteps = 3;
    doc.OnStartBuild();
    FinishBuilds();
    EXPECT_EQ(messages, std::vector<std::string>{"Too complex script!\nThe production of F (\"newf\"): "
                                                 "alternative 2, character 7: the weight \"0\" is not more "
                                                 "than 0."});
    // An unchanged count, together with the single message above, shows that no retry took place.
    EXPECT_EQ(doc.m_nSteps, 3u);
}

// A scene needs a document path to be written beside. Fewer steps cannot supply one, so the
// retries run down until no step is left to take away.
TEST_F(DocTest, SceneBuildOfUnsavedDocumentFailsDownToZeroSteps) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    doc.m_bVrml = TRUE;
    doc.m_nSteps = 3;
    doc.OnStartBuild();
    FinishBuilds();
    EXPECT_EQ(messages.size(), 4u);  // at 3, 2, 1 and 0 steps
    EXPECT_EQ(doc.m_nSteps, 0u);
    EXPECT_TRUE(opened.empty());
}

TEST_F(DocTest, SceneBuildOfASavedDocumentWritesBesideItAndOpensIt) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    const std::string dir = testenv::MakeTempDir("scene");
    // Saving first gives the document its path, from which the build derives the scene's name by
    // replacing .tdl with .wrl.
    ASSERT_TRUE(doc.DoSave(dir + "/flake.tdl"));
    doc.m_bVrml = TRUE;
    doc.OnStartBuild();
    FinishBuilds();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(opened, std::vector<std::string>{dir + "/flake.wrl"});
    EXPECT_TRUE(std::filesystem::exists(dir + "/flake.wrl"));
}

// The fields changed here take values that a text file could easily spoil: a negative number,
// fractions, a colour and a flag.
TEST_F(DocTest, SaveAndReopenGiveTheSame22Values) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    UseCheapGrammar();
    doc.m_dLineWidth = 2.5;
    // Six decimals must survive the trip through text, because the comparison below is made on the
    // settings as a whole.
    doc.m_dBranches = 1.234567;
    doc.m_crLine = RGB(10, 20, 30);
    doc.m_strNewX = "X+YF";
    doc.m_nAngleMul = -7;
    doc.m_nAngleDev = 24;
    doc.m_nSteps = 4;
    doc.m_bAntialias = TRUE;
    doc.SetModifiedFlag();
    const std::string path = testenv::MakeTempDir("save") + "/picture.tdl";
    ASSERT_TRUE(doc.DoSave(path));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), path);

    // This second document has no frame, so there is no build to wait for before its values are
    // compared.
    CTendrilDoc reopened;
    reopened.SetImageFactory(CreateServerImage);
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    EXPECT_TRUE(static_cast<const CPictureSettings&>(reopened) == static_cast<const CPictureSettings&>(doc));
    EXPECT_EQ(reopened.GetPathName(), path);
    EXPECT_FALSE(reopened.IsModified());
}

TEST_F(DocTest, SavingKeepsTheFilesOtherSectionsAndKeys) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    const std::string path = testenv::MakeTempDir("keep") + "/picture.tdl";
    // The file already holds a foreign section, a foreign key in the document's own section and an
    // old step count. Saving must replace only the last: steps=9 becomes the new document's
    // steps=2.
    ASSERT_TRUE(testenv::WriteFile(path, "[Notes]\nauthor=me\n[Main]\ncomment=kept\nsteps=9\n"));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const std::string text = testenv::ReadFile(path);
    EXPECT_NE(text.find("author=me"), std::string::npos);
    EXPECT_NE(text.find("comment=kept"), std::string::npos);
    EXPECT_NE(text.find("steps=2"), std::string::npos);
}

// Missing keys take the file defaults, not the new-document values: 0 steps and a width of 256
// instead of 2 and 400.
TEST_F(DocTest, OpeningTakesDefaultsForMissingKeysAndAtMost100Steps) {
    const std::string dir = testenv::MakeTempDir("open");
    ASSERT_TRUE(testenv::WriteFile(dir + "/sparse.tdl", "[Main]\naxiom=F\n"));
    // 4000000000 fits an unsigned 32-bit number but not a signed one, and must come out as 100.
    // With newf=F the axiom stays one F long, so even 100 steps build quickly.
    ASSERT_TRUE(testenv::WriteFile(dir + "/huge.tdl", "[Main]\naxiom=F\nnewf=F\nsteps=4000000000\n"));
    ASSERT_TRUE(doc.OnOpenDocument(dir + "/sparse.tdl"));
    FinishBuilds();
    EXPECT_EQ(doc.m_nSteps, 0u);
    EXPECT_EQ(ImageSize().cx, 256);
    ASSERT_TRUE(doc.OnOpenDocument(dir + "/huge.tdl"));
    FinishBuilds();
    EXPECT_EQ(doc.m_nSteps, 100u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DocTest, UnreadableFileLeavesTheDocumentAsItWas) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    // The pointer is kept to show that a failed open leaves the very same image in place, not a
    // redrawn equal one.
    IImage* const image = doc.GetImage();
    EXPECT_FALSE(doc.OnOpenDocument(testenv::PrivateRoot() + "/no-such.tdl"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("no-such.tdl"), std::string::npos);
    EXPECT_EQ(doc.GetImage(), image);
    EXPECT_EQ(doc.m_nSteps, 2u);
}

// Nothing measures the time: an open that waited on one of these paths would hang the test here.
TEST_F(DocTest, WhatIsNotARegularFileIsRefusedWithoutWaitingAndTheDocumentKept) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    IImage* const image = doc.GetImage();
    for (const testenv::NotAFile& thing : testenv::MakeNotFiles(testenv::MakeTempDir("not-files"))) {
        SCOPED_TRACE(thing.what);
        // Cleared for each path, so that the comparison sees only the message of this one.
        messages.clear();
        EXPECT_FALSE(doc.OnOpenDocument(thing.path));
        EXPECT_EQ(messages, std::vector<std::string>{"Can't open the file " + thing.path + "!"});
        EXPECT_EQ(doc.GetImage(), image);
        EXPECT_EQ(doc.m_nSteps, 2u);
        EXPECT_TRUE(doc.GetPathName().empty());
    }
}

TEST_F(DocTest, ADocumentOverTheSizeLimitIsRefusedAndTheDocumentKept) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    IImage* const image = doc.GetImage();
    const std::string path = testenv::MakeTempDir("large") + "/large.tdl";
    // The 16 bytes before the filler put the file just over 1 MiB (1,048,592 bytes). Its steps=7
    // would show in m_nSteps if any of it were taken over.
    ASSERT_TRUE(testenv::WriteFile(path, "[Main]\nsteps=7\n;" + std::string(1 << 20, 'x')));
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Can't open the file " + path + "!\nA document file holds at most 1 MiB.");
    EXPECT_EQ(doc.GetImage(), image);
    EXPECT_EQ(doc.m_nSteps, 2u);
}

TEST_F(DocTest, FailedSaveNamesTheFileAndKeepsTheDocumentModified) {
    ASSERT_TRUE(doc.OnNewDocument());
    FinishBuilds();
    doc.SetModifiedFlag();
    // The parent folder does not exist, so the system's own error text must end the message.
    const std::string path = testenv::PrivateRoot() + "/missing-folder/picture.tdl";
    EXPECT_FALSE(doc.DoSave(path));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Can't save the file " + path +
                               "!\nThe document keeps its changes.\nNo such file or directory");
}

TEST_F(DocTest, MissingImageServerIsReportedAndNothingBuilds) {
    doc.SetImageFactory([](IImage** image) {
        *image = nullptr;
        return REGDB_E_CLASSNOTREG;
    });
    // The call still succeeds without an image: the failure is told by the message, and the
    // document remains usable.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetImage(), nullptr);
    EXPECT_FALSE(doc.IsBuildRunning());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("regsvr"), std::string::npos);
    doc.OnMoreSteps();  // commands still work, without a picture
    doc.OnEditCopy();
    EXPECT_FALSE(doc.IsBuildRunning());
}

// A registration left by a clone removed since: the message keeps its sentence and the command, and
// names the registry file and the gone library on a line of its own.
TEST_F(DocTest, AGoneServerLibraryIsNamedWithItsRegistryOnALineOfItsOwn) {
    const std::string dataHome = testenv::MakeTempDir("gone-server");
    const std::string store = dataHome + "/tendril/registry.reg";
    const std::string gone = dataHome + "/removed-clone/build/lib/liborvimage.so";
    std::filesystem::create_directories(dataHome + "/tendril");
    ASSERT_TRUE(testenv::WriteFile(store,
                                   "Windows Registry Editor Version 5.00\n\n"
                                   "[HKEY_CLASSES_ROOT\\CLSID\\" +
                                       GuidToString(CLSID_OrvDib) + "\\InprocServer32]\n@=\"" + gone +
                                       "\"\n"));
    // Copied because setenv may invalidate the text getenv returned. The variable must be set at
    // this point, as a string cannot be made from a null pointer.
    const std::string oldDataHome = std::getenv("XDG_DATA_HOME");
    setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    doc.SetImageFactory(CreateServerImage);
    // The image is asked for within this call, so the changed variable has to last only until it
    // returns.
    ASSERT_TRUE(doc.OnNewDocument());
    setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
    EXPECT_EQ(doc.GetImage(), nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "The image server is not registered, so there is no picture. Register it with the command:\n" +
                  RegisterServerCommand() + "\nThe class registry " + store + " names " + gone +
                  ", which does not exist.");
}

TEST_F(DocTest, ImageTooLargeIsReportedAndNothingBuilds) {
    doc.m_nImageWidth = 100000;
    doc.m_nImageHeight = 100000;
    ASSERT_TRUE(doc.OnNewDocument());  // the new-document values replace the size
    FinishBuilds();
    messages.clear();
    frame.sheet = [](CPictureSettings& values) {
        values.m_nImageWidth = 100000;
        values.m_nImageHeight = 100000;
        return true;
    };
    doc.OnProperties();
    // Unlike a failed open, a size that cannot be made leaves no picture at all, not the previous
    // one.
    EXPECT_EQ(doc.GetImage(), nullptr);
    EXPECT_FALSE(doc.IsBuildRunning());
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(DocTest, LongPhaseRepaintsOnlyWhenTheBarMoves) {
    // A negative count opens a phase of that length. The repaint count is read afterwards, so only
    // the 3201 calls of the loop are measured: 32 repaints, one for about 100 counts.
    doc.OnBuildProgress(-3200);
    const int before = view.updates;
    for (std::int32_t count = 0; count <= 3200; ++count) doc.OnBuildProgress(count);
    EXPECT_EQ(view.updates - before, 32);
}

TEST_F(DocTest, WithoutFrameNothingBuildsButFailuresAreAnswered) {
    doc.SetFrame(nullptr);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.IsBuildRunning());
    doc.m_nSteps = 5;
    // The failure is handed in directly, as no build can run. It still shows the message and
    // lowers 5 steps to 4.
    doc.OnBuildDone(-1);
    EXPECT_EQ(doc.m_nSteps, 4u);
    EXPECT_EQ(messages, std::vector<std::string>{"Too complex script!"});
}

}  // namespace
