/*
 * Assembles the main window and wires its parts together. Create builds the view, menus, toolbar,
 * status bar and rules pane in an order where later steps use what earlier ones made, then
 * connects the listeners that refresh the command states. The rest handles the rules pane: showing
 * it, moving the keyboard focus and fitting the window around it.
 */
#include "shell/main_frame.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include "document/doc_resources.h"
#include "document/tendril_doc.h"
#include "shell/full_screen_switch.h"
#include "shell/layout_keeper.h"
#include "shell/main_menu.h"
#include "shell/main_toolbar.h"
#include "shell/properties/property_sheet.h"
#include "shell/recent_file_list.h"
#include "shell/resources/shell_ids.h"
#include "shell/rules_pane.h"
#include "shell/rules_pane_keeper.h"
#include "shell/tendril_view.h"

namespace {

// The name the window placement is stored under; with another name, placements already saved are
// no longer found.
constexpr char kLayoutName[] = "Vantor Tendril";
constexpr int kTextPaneChars = 30;
constexpr int kProgressPaneChars = 58;

// The width of a pane that holds a placeholder of count asterisks.
int PaneWidth(const QWidget& pane, int count) {
    // Measured in the pane's own font, so the width follows the font. With asterisks 6 pixels wide
    // and an average character of 7, a count of 30 gives 180 + 14 = 194.
    const QFontMetrics metrics(pane.font());
    return metrics.horizontalAdvance(QString(count, QLatin1Char('*'))) + 2 * metrics.averageCharWidth();
}

}  // namespace

// Members are built in the order the class declares them, not the order written here: m_progress
// exists before m_export receives it. The actions come before the history and the panes, which
// works because their handler runs only once a command is triggered.
CMainFrame::CMainFrame(CTendrilDoc& doc, CRecentFileList& recentFiles)
    : m_doc(doc),
      m_recentFiles(recentFiles),
      m_actions(this, [this](UINT id) { OnCommand(id); }),
      m_pRulesPaneKeeper(std::make_unique<CRulesPaneKeeper>()),
      m_pLayoutKeeper(std::make_unique<CLayoutKeeper>()),
      m_pFullScreen(std::make_unique<CFullScreenSwitch>()),
      m_files(doc, recentFiles, this),
      m_history(doc),
      m_export(doc, this, m_progress),
      m_editProperties(EditPictureProperties) {}

CMainFrame::~CMainFrame() {
    // The window's base still hides the pane on its way out, after this frame's parts are gone, and
    // the history's stack reports its last change as it goes: neither may reach this frame.
    if (m_pRulesPane)
        disconnect(m_pRulesPane, nullptr, this, nullptr);
    disconnect(&m_history, nullptr, this, nullptr);
}

bool CMainFrame::Create() {
    m_pView = new CTendrilView(m_doc, this);
    setCentralWidget(m_pView);
    // Must come before CreateRulesPane, which reads the undo and redo shortcuts back from the
    // actions.
    m_actions.ApplyAccelerators(MainAccelerators());
    m_recentFiles.SetCommandHandler([this](UINT id) { OnCommand(id); });
    BuildMainMenu(*menuBar(), m_actions, m_recentFiles);
    // The search includes submenus but finds only menus that exist by now, so it has to follow
    // BuildMainMenu. A menu added later would open without this refresh.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    m_menuDecoration.AttachMenus(this);
    CreateToolBar();
    // Without the images the menus are plain: not a reason to fail.
    m_menuDecoration.AddToolbarImages(QString::fromLatin1(kMainToolbarImages), MainToolbarItems());
    m_menuDecoration.AddToolbarImages(QString::fromLatin1(kHelpToolbarImages), HelpToolbarItems());
    CreateStatusBar();
    m_pLayoutKeeper->AttachLayout(this, QString::fromLatin1(kLayoutName));
    CreateRulesPane();
    // The bars are registered before Attach, because the switch refuses more once it is hooked. It
    // also refuses null, so the toolbar and the rules pane must have been created.
    m_pFullScreen->AddControlBar(m_pToolBar);
    m_pFullScreen->AddControlBar(menuBar());
    m_pFullScreen->AddControlBar(m_pRulesPane);
    m_pFullScreen->Attach(this, statusBar());
    setAcceptDrops(true);
    m_progress.SetPhaseListener([this] { UpdateCommandStates(); });
    m_export.SetDoneListener([this] { UpdateCommandStates(); });
    // Undo steps recorded for the replaced document must not be applied to the new one.
    m_files.SetReplacedHandler([this] { m_history.Clear(); });
    connect(&m_history, &CDocumentHistory::Changed, this, &CMainFrame::UpdateCommandStates);
    // Needs the two panes from CreateStatusBar. This is the one result that decides whether Create
    // succeeds.
    const bool attached = m_progress.AttachStatusBar(statusBar(), m_pProgressPane, m_pTextPane, IDS_READY);
    setWindowTitle(m_files.WindowTitle());
    m_pView->setFocus();
    UpdateCommandStates();
    return attached;
}

void CMainFrame::CreateToolBar() {
    m_pToolBar = new QToolBar(this);
    m_pToolBar->setObjectName(QStringLiteral("toolbar"));
    // The name the window's context menu and a floating toolbar show: that of its View menu entry.
    if (const QAction* toggle = m_actions.Action(ID_VIEW_TOOLBAR))
        m_pToolBar->setWindowTitle(toggle->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    m_pToolBar->setIconSize(QSize(16, 15));
    m_pToolBar->setMovable(true);
    m_pToolBar->setFloatable(true);
    m_pToolBar->setAllowedAreas(Qt::AllToolBarAreas);
    FillMainToolbar(*m_pToolBar, m_actions);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    m_pTextPane = new QLabel(bar);
    m_pTextPane->setObjectName(QStringLiteral("text pane"));
    m_pTextPane->setFixedWidth(PaneWidth(*m_pTextPane, kTextPaneChars));
    m_pProgressPane = new QWidget(bar);
    m_pProgressPane->setObjectName(QStringLiteral("progress pane"));
    m_pProgressPane->setFixedWidth(PaneWidth(*m_pProgressPane, kProgressPaneChars));
    // The progress pane has no text to take a height from, so it borrows that of the text pane.
    m_pProgressPane->setFixedHeight(m_pTextPane->sizeHint().height());
    bar->addWidget(m_pTextPane, 0);
    bar->addWidget(m_pProgressPane, 0);
}

void CMainFrame::CreateRulesPane() {
    // Gathers the Alt letters the menu bar already uses: a title written "&File" has the mnemonic
    // Alt+F and adds F. Titles without a mnemonic are passed over.
    QString takenMnemonics;
    for (const QAction* menu : menuBar()->actions())
        if (const QKeySequence key = QKeySequence::mnemonic(menu->text()); !key.isEmpty())
            takenMnemonics += QChar(key[0].key());
    // With the main accelerators applied this holds Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y.
    QList<QKeySequence> windowKeys;
    for (const UINT id : {ID_EDIT_UNDO, ID_EDIT_REDO})
        if (const QAction* action = m_actions.Action(id))
            windowKeys += action->shortcuts();
    m_pRulesPane = new CRulesPane(m_doc, m_history, takenMnemonics, windowKeys, m_pView, this);
    m_pRulesPaneKeeper->Attach(this, m_pRulesPane);
    // The pane can also be shown or hidden without the command, so its menu entry's check mark
    // follows the pane itself.
    connect(m_pRulesPane, &QDockWidget::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::ToggleRulesPane() {
    // isHidden tells whether the pane itself was hidden; isVisible would also be false while the
    // frame is not shown.
    const bool show = m_pRulesPane->isHidden();
    m_pRulesPane->setVisible(show);
    MakeRoomForRulesPane(show);
    if (show)
        m_pRulesPane->FirstField()->setFocus(Qt::ShortcutFocusReason);
    else
        m_pView->setFocus(Qt::ShortcutFocusReason);
}

void CMainFrame::MakeRoomForRulesPane(bool shown) {
    // A floating pane takes no room from the picture, and in the other states the window's size is
    // not its normal one.
    if (isMaximized() || isFullScreen() || isMinimized() || m_pRulesPane->isFloating())
        return;
    if (!shown) {
        if (size() == m_grownSize && !m_paneGrowth.isEmpty())
            resize(size() - m_paneGrowth);
        m_paneGrowth = QSize();
        return;
    }
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    const QSize pane = m_pRulesPane->PreferredSize();
    // What surrounds the view keeps its height and the pane's is put in place of the view's. An
    // 800 x 600 window with a view 500 high and a pane of 300 x 550 asks for 1100 x 650; a lower
    // pane leaves the height at 600.
    QSize wanted(width() + pane.width(), std::max(height(), height() - m_pView->height() + pane.height()));
    // The limit is for the window without its frame: an available area of 1920 x 1040 and a frame
    // adding 16 x 39 leave 1904 x 1001.
    if (screen.isValid())
        wanted = wanted.boundedTo(screen.size() - (frameGeometry().size() - size()));
    // Taken before the resize, after which size() no longer gives the old size.
    m_paneGrowth = wanted - size();
    resize(wanted);
    resizeDocks({m_pRulesPane}, {pane.width()}, Qt::Horizontal);
    // Read back instead of copied from wanted, because the window's minimum size can make the two
    // differ.
    m_grownSize = size();
    // Kept on the screen: a window that grew past its right or bottom edge moves back.
    if (screen.isValid()) {
        QRect frame = frameGeometry();
        // Moves without resizing, and only when the edge lies outside: a right edge at 2100 on a
        // screen ending at 1919 shifts the window 181 pixels to the left. The frame's rectangle is
        // used because move() places the frame's corner, not the content's.
        frame.moveRight(std::min(frame.right(), screen.right()));
        frame.moveBottom(std::min(frame.bottom(), screen.bottom()));
        move(frame.topLeft());
    }
}

bool CMainFrame::EditProperties(CPictureSettings& values) {
    // An empty editor counts as a cancelled sheet.
    return m_editProperties && m_editProperties(this, values);
}
