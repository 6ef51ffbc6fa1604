/*
 * Runs saving, closing, dropping and the file dialogs through a frame, and tests the recent-files
 * list by itself. The frame tests send commands or Qt events, let a chooser function stand in for
 * the dialogs, and read the outcome from the document, the window title, the disk and the recorded
 * messages. The fixture's answer is the reply to a message box, so it must be set before the
 * command that asks. A changed or opened document may still be building, which WaitForBuild lets
 * end.
 */
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "document/doc_resources.h"
#include "document/settings_ini_save.h"
#include "shell/resources/shell_ids.h"
#include "tests/common/test_env.h"
#include "tests/shell/shell_fixture.h"

using DocumentFilesTest = ShellTest;

TEST(RecentFileListTest, HoldsTwelveNewestFirstAcrossRuns) {
    GuiApp();
    // Entries stored by an earlier test would otherwise be loaded into the new list.
    AppSettings().clear();
    {
        CRecentFileList list(12);
        for (int i = 0; i < 14; ++i) list.Add(QString("/pictures/%1.tdl").arg(i));
        // Of 0 to 13 the list has kept 13 down to 2. Adding 5 again moves it to the front instead
        // of storing it twice: 5, 13, 12 and so on, still twelve.
        list.Add("/pictures/5.tdl");
        EXPECT_EQ(list.Paths().size(), 12);
        EXPECT_EQ(list.Paths().front(), "/pictures/5.tdl");
        // ID_FILE_MRU_FILE1 stands for the front entry, so one more is the second.
        EXPECT_EQ(list.PathOf(ID_FILE_MRU_FILE1 + 1), "/pictures/13.tdl");
        EXPECT_FALSE(list.Paths().contains("/pictures/1.tdl"));
    }
    // The first list is gone by now, so these entries can only come from what it stored.
    CRecentFileList again(12);
    EXPECT_EQ(again.Paths().size(), 12);
    EXPECT_EQ(again.Paths().front(), "/pictures/5.tdl");
}

// The menu names recent files as desktops do: home as "~", a long folder cut in the middle, the file
// name whole.
TEST(RecentFileListTest, EntriesAreShortenedInTheMiddleOfTheirFolder) {
    const QString home = "/home/ann";
    const struct {
        QString path;
        QString shown;
    } cases[] = {
        {"/home/ann/pictures/fern.tdl", "~/pictures/fern.tdl"},
        {"/srv/gallery/fern.tdl", "/srv/gallery/fern.tdl"},
        {"/home/annie/fern.tdl", "/home/annie/fern.tdl"},
        {"/home/ann/drawings/2026/botany/ferns/tall/fern.tdl", "~/…/2026/botany/ferns/tall/fern.tdl"},
        {"/mnt/archive/very/long/folder/names/here/fern.tdl", "/mnt/…/long/folder/names/here/fern.tdl"},
        {"/mnt/archive/" + QString(50, 'n') + ".tdl", "/mnt/…/" + QString(50, 'n') + ".tdl"},
        {"/" + QString(50, 'n') + ".tdl", "/" + QString(50, 'n') + ".tdl"},
    };
    // The limit is 40 characters. With "~" the botany path still has 42, and dropping "drawings"
    // leaves 35. The archive path loses "very" as well, since keeping it would give 43. A file
    // name too long by itself stays whole, and /home/annie is not taken for a folder inside
    // /home/ann.
    for (const auto& c : cases)
        EXPECT_EQ(ShortenedRecentPath(c.path, home, 40), c.shown) << c.path.toStdString();

    GuiApp();
    AppSettings().clear();
    CRecentFileList list(12);
    list.Add(QDir::homePath() + "/drawings/2026/botany/ferns/tall/and/more/fern & moss.tdl");
    QMenu menu;
    QAction* exit = menu.addAction("Exit");
    list.AttachMenu(&menu, exit);
    // Menu text takes a single & as the mark of a shortcut key: "&1" makes 1 the key, while the
    // file name's own & is doubled to be shown as one.
    EXPECT_EQ(menu.actions().front()->text(), "&1 ~/…/ferns/tall/and/more/fern && moss.tdl");
}

TEST_F(DocumentFilesTest, SaveAsWritesTheDocumentAndNamesTheWindow) {
    auto f = NewFrame();
    // The chosen name has no extension; the file written and the title must both have it.
    const QString path = QString::fromStdString(testenv::MakeTempDir("save")) + "/fern";
    f->frame.Files().SetFileChooser(
        [&](QWidget*, bool save, const QString&) { return save ? path : QString(); });
    // The document has to be modified first, or the check after saving would prove nothing.
    f->frame.OnCommand(ID_MORE_STEPS);
    ASSERT_TRUE(f->doc.IsModified());
    f->frame.OnCommand(ID_FILE_SAVE_AS);
    EXPECT_TRUE(QFile::exists(path + ".tdl"));
    EXPECT_FALSE(f->doc.IsModified());
    EXPECT_EQ(f->frame.windowTitle(), "fern.tdl - Tendril");
    EXPECT_EQ(f->recent.Paths().front(), path + ".tdl");
    WaitForBuild(*f);
}

TEST_F(DocumentFilesTest, ClosingModifiedDocumentAsksCancelKeepsIt) {
    auto f = NewFrame();
    f->frame.OnCommand(ID_LESS_STEPS);
    WaitForBuild(*f);
    // Cancel makes close() return false and leaves the window open; No lets the second close go
    // through without saving.
    answer = IDCANCEL;
    EXPECT_FALSE(f->frame.close());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Save changes to Untitled?");
    EXPECT_TRUE(f->frame.isVisible());
    answer = IDNO;
    EXPECT_TRUE(f->frame.close());
}

TEST_F(DocumentFilesTest, ADroppedDocumentIsOpenedAndBuilt) {
    auto f = NewFrame();
    const QString plant = TENDRIL_SOURCE_DIR "/examples/plant-a.tdl";
    ASSERT_TRUE(QFile::exists(plant)) << plant.toStdString();
    // The events keep only a pointer to this object, so it must outlive them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(plant)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f->frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f->frame, &drop);
    // The file may be opened after sendEvent has returned, so the test pumps events until the
    // document has a path.
    ASSERT_TRUE(PumpUntil([&] { return !f->doc.GetPathName().empty(); }));
    EXPECT_EQ(f->doc.GetPathName(), plant.toStdString());
    WaitForBuild(*f);
    EXPECT_TRUE(messages.empty());

    // A file of another type is turned away as the drag enters, before any drop.
    data.setUrls({QUrl::fromLocalFile("/tmp/picture.png")});
    QDragEnterEvent other(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&f->frame, &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_F(DocumentFilesTest, ADroppedPipeOrFolderIsRefusedAndNotRemembered) {
    auto f = NewFrame();
    const QString title = f->frame.windowTitle();
    for (const testenv::NotAFile& thing : testenv::MakeNotFiles(testenv::MakeTempDir("dropped"))) {
        SCOPED_TRACE(thing.what);
        // Cleared in each round, so that the wait below sees this item's message and not the last
        // one's.
        messages.clear();
        const QString path = QString::fromStdString(thing.path);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f->frame, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&f->frame, &drop);
        // The wait is for the message, because the document's path must stay empty throughout.
        ASSERT_TRUE(PumpUntil([&] { return !messages.empty(); }));
        EXPECT_EQ(messages.front(), "Can't open the file " + thing.path + "!");
        EXPECT_TRUE(f->doc.GetPathName().empty());
        EXPECT_EQ(f->frame.windowTitle(), title);
        EXPECT_FALSE(f->recent.Paths().contains(path));
    }
}

TEST_F(DocumentFilesTest, SaveAsAddsExtensionBeforeAskingToReplace) {
    // The dialog asks about replacing the file its selection names: a bare name typed must already
    // carry the extension there, or an existing fern.tdl would be overwritten without a question.
    const QString dir = QString::fromStdString(testenv::MakeTempDir("replace"));
    const std::unique_ptr<QFileDialog> dialog = NewSaveAsDialog(nullptr, dir + "/Untitled.tdl");
    // This is the name Qt's own dialog gives its file name field; a null result means the dialog
    // has no such field to type into.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    // The extension is added to a bare name but not doubled on one that already has it.
    for (const auto& [typed, chosen] : {std::pair{"fern", "/fern.tdl"}, {"fern.tdl", "/fern.tdl"}}) {
        name->setText(typed);
        ASSERT_EQ(dialog->selectedFiles().size(), 1);
        EXPECT_EQ(dialog->selectedFiles().constFirst(), dir + chosen) << typed;
    }
}

// A second program writes the open document's file, once by replacing it as a save does and once in
// place as an editor may: Save asks before it overwrites that, keeps the other program's file on No,
// and writes on Yes. With no change on disk since, it saves without asking.
TEST_F(DocumentFilesTest, SaveAsksBeforeOverwritingAnotherProgramsChanges) {
    auto f = NewFrame();
    const std::string path = testenv::MakeTempDir("second-writer") + "/plant.tdl";
    ASSERT_TRUE(testenv::WriteFile(path, testenv::ReadFile(TENDRIL_SOURCE_DIR "/examples/plant-a.tdl")));
    ASSERT_TRUE(f->frame.Files().OpenDocumentFile(QString::fromStdString(path)));
    WaitForBuild(*f);
    const std::string question = "The file " + path + " has been changed by another program. Overwrite it?";

    // A copy of the settings alone: changing its axiom leaves the open document as it was, and the
    // new axiom then marks the other writer's version on disk.
    CPictureSettings theirs = f->doc;
    theirs.m_strAxiom = "F+F";
    ASSERT_TRUE(SaveDocumentFile(path, theirs));  // the second writer
    f->frame.OnCommand(ID_MORE_STEPS);
    answer = IDNO;
    f->frame.OnCommand(ID_FILE_SAVE);
    ASSERT_EQ(messages, std::vector<std::string>{question});
    EXPECT_NE(testenv::ReadFile(path).find("axiom=F+F\n"), std::string::npos);
    // Refusing to overwrite also leaves the document's own change unsaved.
    EXPECT_TRUE(f->doc.IsModified());
    answer = IDYES;
    f->frame.OnCommand(ID_FILE_SAVE);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(testenv::ReadFile(path).find("axiom=F+F\n"), std::string::npos);
    EXPECT_FALSE(f->doc.IsModified());

    // A new change gives Save something to write. The message count staying at 2 shows that the
    // program's own last save does not count as a change by another.
    f->frame.OnCommand(ID_LESS_STEPS);
    f->frame.OnCommand(ID_FILE_SAVE);  // nothing changed on disk since the last save
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_FALSE(f->doc.IsModified());

    ASSERT_TRUE(testenv::WriteFile(path, testenv::ReadFile(path) + "; a note\n"));  // in place
    answer = IDNO;
    // The document has no change of its own here, yet Save still asks: the question depends on the
    // file on disk, not on whether the document is modified.
    f->frame.OnCommand(ID_FILE_SAVE);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[2], question);
    WaitForBuild(*f);
}

// Open and Save As start where the document lies, a new document's in the gallery beside the program,
// which both dialogs list in their side bars.
TEST_F(DocumentFilesTest, DialogsStartInTheDocumentsFolderOrTheGallery) {
    const QString gallery = GalleryFolderBeside(TENDRIL_PROGRAM_DIR);
    EXPECT_TRUE(QFile::exists(gallery + "/koch-snowflake.tdl")) << gallery.toStdString();
    // A program folder with no gallery beside it gives an empty path.
    EXPECT_EQ(GalleryFolderBeside(QString::fromStdString(testenv::MakeTempDir("no-share"))), QString());

    auto f = NewFrame();
    f->frame.Files().SetGalleryFolder(gallery);
    std::vector<std::pair<bool, QString>> asked;
    // Records what each dialog would be given and returns an empty path, as a cancelled dialog
    // does, so the commands open and save nothing.
    f->frame.Files().SetFileChooser([&](QWidget*, bool save, const QString& suggested) {
        asked.emplace_back(save, suggested);
        return QString();
    });
    f->frame.OnCommand(ID_FILE_OPEN);
    f->frame.OnCommand(ID_FILE_SAVE_AS);
    const QString folder = QString::fromStdString(testenv::MakeTempDir("own-folder"));
    // The copy lies outside the gallery, so the later suggestions can only follow the document's
    // folder.
    ASSERT_TRUE(QFile::copy(gallery + "/plant-a.tdl", folder + "/plant.tdl"));
    ASSERT_TRUE(f->frame.Files().OpenDocumentFile(folder + "/plant.tdl"));
    f->frame.OnCommand(ID_FILE_OPEN);
    f->frame.OnCommand(ID_FILE_SAVE_AS);
    // Open is offered a folder, Save As a full path with a file name. The first two calls come
    // from the untitled document, the last two from plant.tdl.
    const std::vector<std::pair<bool, QString>> expected = {
        {false, gallery}, {true, gallery + "/Untitled.tdl"}, {false, folder}, {true, folder + "/plant.tdl"}};
    EXPECT_EQ(asked, expected);
    WaitForBuild(*f);

    const QUrl place = QUrl::fromLocalFile(gallery);
    const std::unique_ptr<QFileDialog> open = NewOpenDialog(nullptr, folder, gallery);
    // The start folder and the gallery differ here, so the side bar must list the gallery even
    // when the dialog starts elsewhere.
    EXPECT_EQ(open->directory().absolutePath(), folder);
    EXPECT_TRUE(open->sidebarUrls().contains(place));
    const std::unique_ptr<QFileDialog> saveAs = NewSaveAsDialog(nullptr, gallery + "/Untitled.tdl", gallery);
    EXPECT_EQ(saveAs->directory().absolutePath(), gallery);
    EXPECT_TRUE(saveAs->sidebarUrls().contains(place));
}
