#include "shell/main_frame.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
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
#include "shell/tendril_view.h"

namespace {

constexpr char kLayoutName[] = "Vantor Tendril";
constexpr int kTextPaneChars = 30;
constexpr int kProgressPaneChars = 58;

// The width of a pane that holds a placeholder of count asterisks.
int PaneWidth(const QWidget& pane, int count) {
    const QFontMetrics metrics(pane.font());
    return metrics.horizontalAdvance(QString(count, QLatin1Char('*'))) + 2 * metrics.averageCharWidth();
}

}  // namespace

CMainFrame::CMainFrame(CTendrilDoc& doc, CRecentFileList& recentFiles)
    : m_doc(doc),
      m_recentFiles(recentFiles),
      m_actions(this, [this](UINT id) { OnCommand(id); }),
      m_pLayoutKeeper(std::make_unique<CLayoutKeeper>()),
      m_pFullScreen(std::make_unique<CFullScreenSwitch>()),
      m_files(doc, recentFiles, this),
      m_history(doc),
      m_editProperties(EditPictureProperties) {}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Create() {
    m_pView = new CTendrilView(m_doc, this);
    setCentralWidget(m_pView);
    m_actions.ApplyAccelerators(MainAccelerators());
    m_recentFiles.SetCommandHandler([this](UINT id) { OnCommand(id); });
    BuildMainMenu(*menuBar(), m_actions, m_recentFiles);
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
    m_menuDecoration.AttachMenus(this);
    CreateToolBar();
    // Without the images the menus are plain: not a reason to fail.
    m_menuDecoration.AddToolbarImages(QString::fromLatin1(kMainToolbarImages), MainToolbarItems());
    m_menuDecoration.AddToolbarImages(QString::fromLatin1(kHelpToolbarImages), HelpToolbarItems());
    CreateStatusBar();
    m_pLayoutKeeper->AttachLayout(this, QString::fromLatin1(kLayoutName));
    m_pFullScreen->AddControlBar(m_pToolBar);
    m_pFullScreen->AddControlBar(menuBar());
    m_pFullScreen->Attach(this, statusBar());
    setAcceptDrops(true);
    m_progress.SetPhaseListener([this] { UpdateCommandStates(); });
    m_files.SetReplacedHandler([this] { m_history.Clear(); });
    connect(&m_history, &CDocumentHistory::Changed, this, &CMainFrame::UpdateCommandStates);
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
    m_pProgressPane->setFixedHeight(m_pTextPane->sizeHint().height());
    bar->addWidget(m_pTextPane, 0);
    bar->addWidget(m_pProgressPane, 0);
}

bool CMainFrame::EditProperties(CPictureSettings& values) {
    return m_editProperties && m_editProperties(this, values);
}
