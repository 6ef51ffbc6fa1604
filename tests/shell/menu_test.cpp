/*
 * Checks the frame's menus, toolbar, prompts and About box as the user meets them, in English and
 * Russian. Most tests choose the language if they need one, build a frame, send it commands or
 * events, and read the resulting QAction and label states. The expected menus are held as flat
 * lists of lines, so one vector comparison covers texts, ids, separators and order together.
 * Several tests depend on the build running in the background, so where they wait for it matters.
 */
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

#include "document/doc_resources.h"
#include "shell/about_dialog.h"
#include "shell/app_icon.h"
#include "shell/menu_decoration.h"
#include "shell/resources/shell_ids.h"
#include "shell/tendril_command_line_info.h"
#include "tests/common/test_env.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Each menu as "title" then one line per entry: "text|id" (text before the tab), "-" for a separator.
std::vector<std::string> MenuLines(QMenuBar* bar) {
    // Only one level is walked: a submenu would appear as a single line without its entries. An
    // entry "&New\tCtrl+N" with data 57600 becomes "&New|57600", so a changed shortcut doesn't
    // disturb the comparison.
    std::vector<std::string> lines;
    for (QAction* top : bar->actions()) {
        lines.push_back("[" + top->text().toStdString() + "]");
        for (QAction* entry : top->menu()->actions())
            lines.push_back(entry->isSeparator() ? std::string("-")
                                                 : entry->text().section('\t', 0, 0).toStdString() + "|" +
                                                       std::to_string(entry->data().toUInt()));
    }
    return lines;
}

// Order counts, since the whole vector is compared. An id of 0 is what toUInt() gives for an entry
// without command data, as with the recent file placeholder.
const std::vector<std::string> kEnglishMenu = {
    "[&File]",
    "&New|57600",
    "&Open...|57601",
    "&Save|57603",
    "Save &As...|57604",
    "&Export...|32840",
    "-",
    "Recent File|0",
    "-",
    "E&xit|57665",
    "[&Edit]",
    "&Copy|57634",
    "-",
    "More Steps|32771",
    "Less Steps|32776",
    "-",
    "&Undo|57643",
    "&Redo|57644",
    "-",
    "New &Variation|32859",
    "[&View]",
    "&Toolbar|59392",
    "&Status Bar|59393",
    "-",
    "Full Screen|32774",
    "-",
    "&Properties...|32773",
    "&Rules Pane|32830",
    "[&Help]",
    "User &Manual|32791",
    "&Developer's Link|32793",
    "-",
    "&About Tendril...|57664",
};

// Ids and separators stand in the same places as in the English list, so a command added to one
// list needs its line in the other. The recent file placeholder has the same text in both.
const std::vector<std::string> kRussianMenu = {
    "[&Файл]",
    "&Создать|57600",
    "&Открыть...|57601",
    "&Сохранить|57603",
    "Сохранить &как...|57604",
    "&Экспорт...|32840",
    "-",
    "Recent File|0",
    "-",
    "&Выход|57665",
    "[&Правка]",
    "&Копировать|57634",
    "-",
    "&Больше шагов|32771",
    "&Меньше шагов|32776",
    "-",
    "&Отменить|57643",
    "&Повторить|57644",
    "-",
    "Новый &вариант|32859",
    "[&Вид]",
    "&Панель инструментов|59392",
    "&Строка статуса|59393",
    "-",
    "&Во весь экран|32774",
    "-",
    "&Свойства...|32773",
    "&Панель правил|32830",
    "[&Справка]",
    "Справка|32791",
    "Связь с разработчиком|32793",
    "-",
    "&О программе Tendril...|57664",
};

QString TextPaneAfterTip(CMainFrame& frame, const QString& tip) {
    // sendEvent delivers before it returns, so the pane can be read at once. An empty tip stands
    // for the pointer leaving an entry, which brings the idle text back.
    QStatusTipEvent event(tip);
    QCoreApplication::sendEvent(&frame, &event);
    return TextPaneOf(frame)->text();
}

}  // namespace

using MenuTest = ShellTest;

TEST_F(MenuTest, EntriesSeparatorsAndIdsInTheCommandLinesLanguage) {
    const struct {
        QStringList arguments;
        const std::vector<std::string>& menu;
    } cases[] = {
        {{"tendril", "-ENG"}, kEnglishMenu},
        {{"tendril", "-RUS"}, kRussianMenu},
        {{"tendril", "-RUS", "-ENG"}, kEnglishMenu},
    };
    // The third case gives both switches, and the later one, -ENG, decides.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        CTendrilCommandLineInfo info;
        info.ParseCommandLine(c.arguments);
        // The language is installed before the frame is constructed, and each case gets a new
        // frame, so no text is carried over from the previous language.
        InstallInterfaceLanguage(UseRussian(info.m_nLanguage));
        FrameUnderTest f;
        EXPECT_EQ(MenuLines(f.frame.menuBar()), c.menu);
    }
}

TEST_F(MenuTest, PromptsGoToTheTextPaneAndTooltipsToTheButtons) {
    auto f = NewFrame();
    EXPECT_EQ(TextPaneAfterTip(f->frame, QString()), "Ready");
    f->frame.Actions().Action(ID_FILE_NEW)->showStatusText(&f->frame);
    EXPECT_EQ(TextPaneOf(f->frame)->text(), "Create a new document");
    EXPECT_EQ(TextPaneAfterTip(f->frame, QString()), "Ready");
    const struct {
        UINT id;
        const char* tooltip;
    } buttons[] = {{ID_FILE_NEW, "New"}, {ID_MORE_STEPS, "More "}, {ID_BREAK_BUILD, "Break"}};
    for (const auto& button : buttons) {
        QAction* action = f->frame.Actions().Action(button.id);
        auto* tool = qobject_cast<QToolButton*>(ToolBarOf(f->frame)->widgetForAction(action));
        // widgetForAction gives null for an action that isn't on the toolbar, so this also proves
        // that the command has a button there.
        ASSERT_NE(tool, nullptr) << button.id;
        EXPECT_EQ(tool->toolTip(), button.tooltip);
    }
}

TEST_F(MenuTest, RussianPromptsAndAboutBox) {
    InstallInterfaceLanguage(true);
    auto f = NewFrame();
    EXPECT_EQ(TextPaneOf(f->frame)->text(), "Готов");
    f->frame.Actions().Action(ID_PAUSE_BUILD)->showStatusText(&f->frame);
    EXPECT_EQ(TextPaneOf(f->frame)->text(), "Приостановить постороение");
    EXPECT_EQ(f->frame.Actions().Action(ID_PAUSE_BUILD)->toolTip(), "Приостановить");
    // The icon is set before the dialog is constructed, so that the box has an application icon to
    // show in its label.
    QApplication::setWindowIcon(ApplicationIcon());
    CAboutDlg about;
    EXPECT_FALSE(about.findChild<QLabel*>("icon")->pixmap().isNull());
    EXPECT_EQ(about.windowTitle(), "О программе Tendril");
    EXPECT_EQ(about.findChild<QLabel*>("version")->text(), "Tendril Версия 1.0");
}

TEST_F(MenuTest, ShortcutTextsComeFromTheShortcutsInForce) {
    FrameUnderTest f;
    QMenu* file = f.frame.menuBar()->actions()[0]->menu();
    QAction* newFile = f.frame.Actions().Action(ID_FILE_NEW);
    EXPECT_EQ(newFile->text(), "&New\tCtrl+N");
    EXPECT_EQ(f.frame.Actions().Action(ID_FILE_SAVE_AS)->text(), "Save &As...");
    EXPECT_EQ(f.frame.Actions().Action(ID_MORE_STEPS)->text(), "More Steps\tSpace");
    // Both Enter keys open the properties; the menu names the key once.
    EXPECT_EQ(f.frame.Actions().Action(ID_PROPERTIES)->text(), "&Properties...\tAlt+Enter");

    // A second shortcut for New and none for Save: the menu shows both, the later first, the moment it opens.
    const Accelerator table[] = {{Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
                                 {QKeyCombination(Qt::Key_F2), ID_FILE_NEW}};
    // Actions() hands out a const reference, hence the cast. The table replaces the shortcuts in
    // force instead of adding to them: Save isn't listed and so loses its own.
    const_cast<CFrameActions&>(f.frame.Actions()).ApplyAccelerators(table);
    // Emitting the signal stands for opening the menu, without a popup that would have to be
    // closed again.
    emit file->aboutToShow();
    EXPECT_EQ(newFile->text(), "&New\tF2, Ctrl+N");
    EXPECT_EQ(f.frame.Actions().Action(ID_FILE_SAVE)->text(), "&Save");
}

TEST_F(MenuTest, EveryToolbarCommandShowsItsImageInTheMenus) {
    FrameUnderTest f;
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_HELP_MANUAL, ID_HELP_LINK, ID_APP_ABOUT}) {
        const QIcon icon = f.frame.Actions().Action(id)->icon();
        EXPECT_FALSE(icon.isNull()) << id;
        // 16 by 15 pixels is the size of one toolbar image, so this tells the strip's images from
        // an icon of some other origin.
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 15))) << id;
    }
    EXPECT_TRUE(f.frame.Actions().Action(ID_FILE_SAVE_AS)->icon().isNull());
    EXPECT_TRUE(f.frame.Actions().Action(ID_VIEW_TOOLBAR)->icon().isNull());
}

TEST_F(MenuTest, CommandStatesFollowTheBuildAndTheBars) {
    auto f = NewFrame();
    const auto action = [&](UINT id) { return f->frame.Actions().Action(id); };
    EXPECT_FALSE(action(ID_PAUSE_BUILD)->isEnabled());
    EXPECT_FALSE(action(ID_BREAK_BUILD)->isEnabled());
    EXPECT_TRUE(action(ID_SINGLE_STEP)->isEnabled());

    // No events are processed from here to WaitForBuild, so even a build that finishes early still
    // counts as running. Pumping events in between could switch Pause and Break off too soon.
    f->frame.OnCommand(ID_MORE_STEPS);  // the build runs until its completion is handled here
    EXPECT_TRUE(action(ID_BREAK_BUILD)->isEnabled());
    EXPECT_TRUE(action(ID_PAUSE_BUILD)->isEnabled());
    f->frame.OnCommand(ID_PAUSE_BUILD);
    EXPECT_TRUE(action(ID_PAUSE_BUILD)->isChecked());
    f->frame.OnCommand(ID_PAUSE_BUILD);
    EXPECT_FALSE(action(ID_PAUSE_BUILD)->isChecked());
    WaitForBuild(*f);
    EXPECT_FALSE(action(ID_BREAK_BUILD)->isEnabled());  // refreshed when the build ended

    f->frame.OnCommand(ID_SINGLE_STEP);
    WaitForBuild(*f);
    // The single step leaves the document at zero steps, and there the command goes off, having
    // nothing further to step down to.
    EXPECT_EQ(f->doc.m_nSteps, 0u);
    EXPECT_FALSE(action(ID_SINGLE_STEP)->isEnabled());

    EXPECT_TRUE(action(ID_VIEW_TOOLBAR)->isChecked());
    f->frame.OnCommand(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(ToolBarOf(f->frame)->isVisible());
    EXPECT_FALSE(action(ID_VIEW_TOOLBAR)->isChecked());
}

// While "Too complex script!" is up nothing runs: Pause and Break are off before the box shows.
TEST_F(MenuTest, PauseAndBreakAreOffWhileTheFailedBuildsMessageIsUp) {
    auto f = NewFrame();
    const auto action = [&](UINT id) { return f->frame.Actions().Action(id); };
    std::vector<bool> enabledAtTheBox;
    // Replaces the message function so that the states are sampled at the moment the box would be
    // up; looking after the build would be too late to prove the order.
    SetMessageBoxFunction([&](const char* text, UINT, UINT) {
        messages.push_back(text);
        enabledAtTheBox.push_back(action(ID_PAUSE_BUILD)->isEnabled() || action(ID_BREAK_BUILD)->isEnabled());
        return IDOK;
    });
    f->doc.m_strAxiom = "F[+F";  // fails at every step
    // Starting from 1, More Steps asks for 2. That build fails, and so do the retries at 1 and 0,
    // which makes three messages.
    f->doc.m_nSteps = 1;
    f->frame.OnCommand(ID_MORE_STEPS);
    WaitForBuild(*f);
    ASSERT_TRUE(PumpUntil([&] { return messages.size() == 3; }));  // at 2, 1 and 0 steps
    EXPECT_EQ(enabledAtTheBox, std::vector<bool>(3, false));
    EXPECT_EQ(messages[0], "Too complex script!");
}

TEST_F(MenuTest, EveryTextOfTheStringTableHasItsRussianForm) {
    InstallInterfaceLanguage(true);
    // The loop tries every nonzero 16-bit id, and EnglishString gives null where there is no text.
    // A string added to the table is therefore checked without being listed here.
    for (UINT id = 1; id < 0x10000; ++id) {
        const char* english = EnglishString(id);
        // The program's title and the two addresses are the same in both languages.
        if (!english || id == IDS_APP_TITLE)
            continue;
        EXPECT_NE(ShellString(id).toStdString(), english) << "no Russian for " << id << ": " << english;
    }
}

TEST_F(MenuTest, OpaqueStripsKeyedOnButtonFaceOddSizesRefused) {
    FrameUnderTest f;
    const QString dir = QString::fromStdString(testenv::MakeTempDir("strips"));
    // 32 by 15 makes two images of 16 by 15. The grey fill is the colour to be keyed out, and the
    // red pixel at (5,5) lies in the first image, the one Save As receives.
    QImage keyed(32, 15, QImage::Format_RGB32);
    keyed.fill(QColor(192, 192, 192));
    keyed.setPixel(5, 5, qRgb(200, 0, 0));
    ASSERT_TRUE(keyed.save(dir + "/keyed.png"));
    // One pixel too high: 16 rows where an image has 15.
    ASSERT_TRUE(QImage(32, 16, QImage::Format_RGB32).save(dir + "/tall.png"));

    CMenuDecoration decoration;
    decoration.AttachMenus(&f.frame);
    // The 0 is a gap that uses up no image, so Save As gets image 0 and Exit gets image 1,
    // although Exit is third in the array.
    const UINT items[] = {ID_FILE_SAVE_AS, 0, ID_APP_EXIT};
    ASSERT_TRUE(decoration.AddToolbarImages(dir + "/keyed.png", items));
    EXPECT_EQ(decoration.ImageIndex(ID_FILE_SAVE_AS), 0);
    EXPECT_EQ(decoration.ImageIndex(ID_APP_EXIT), 1);
    const QImage icon = f.frame.Actions().Action(ID_FILE_SAVE_AS)->icon().pixmap(16, 15).toImage();
    // The format of the strip has no alpha channel, so this transparency can only come from keying
    // on the grey.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(icon.pixel(5, 5), qRgb(200, 0, 0));

    EXPECT_FALSE(decoration.AddToolbarImages(dir + "/tall.png", items));
    EXPECT_FALSE(decoration.AddToolbarImages(dir + "/missing.png", items));
}

TEST_F(MenuTest, TheToolbarIsNamedWhereQtListsIt) {
    // The window's context menu and a floating toolbar show this name.
    for (const auto& [russian, name] : {std::pair{false, "Toolbar"}, {true, "Панель инструментов"}}) {
        // Installed before each frame is made, because the toolbar takes its name during the
        // frame's construction.
        InstallInterfaceLanguage(russian);
        FrameUnderTest f;
        // Qt keeps this action's text equal to the toolbar's window title, and that title is what
        // its own lists show.
        EXPECT_EQ(ToolBarOf(f.frame)->toggleViewAction()->text(), name);
    }
}
