// The main frame's command routing and update handlers, its status-bar prompts, closing and drops.
#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

#include "document/doc_resources.h"
#include "document/tendril_doc.h"
#include "shell/action_cmd_ui.h"
#include "shell/full_screen_switch.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "shell/resources/shell_ids.h"
#include "shell/resources/string_table.h"
#include "shell/rules_pane.h"

namespace {

// The first local .tdl file among dropped addresses; empty when there is none.
QString DroppedDocument(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl& url : data->urls()) {
        QString path = url.toLocalFile();
        // toLocalFile returns an empty string for an address that is not a local file, so web
        // links are passed over. Only the part after the last dot counts, in either case:
        // "fern.v2.TDL" is taken, "fern.tdl.bak" is not.
        if (!path.isEmpty() &&
            QFileInfo(path).suffix().compare(QLatin1String("tdl"), Qt::CaseInsensitive) == 0)
            return path;
    }
    return QString();
}

}  // namespace

void CMainFrame::OnCommand(UINT id) {
    // The view has no commands of its own; then the document, the frame, the application. What a
    // command changes in the settings is one step of the history.
    m_history.RunCommand([this, id] {
        // The first handler that returns true ends the search. The application's handler may be
        // unset, and then an identifier nobody knows does nothing.
        if (!m_doc.OnCommand(id) && !OnFrameCommand(id) && m_onAppCommand)
            m_onAppCommand(id);
    });
    m_history.Sync();
    UpdateCommandStates();
}

bool CMainFrame::OnFrameCommand(UINT id) {
    // The recent files share a range of identifiers, so they are tested before the switch. An
    // identifier without a path still counts as handled and is not passed on to the application.
    if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) {
        const QString path = m_recentFiles.PathOf(id);
        if (!path.isEmpty())
            m_files.OpenDocumentFile(path);
        return true;
    }
    switch (id) {
        case ID_FILE_NEW:
            // The file commands return true whatever the user answers, so a cancelled dialog does
            // not send the command on to the next handler.
            m_files.FileNew();
            return true;
        case ID_FILE_OPEN:
            m_files.FileOpen();
            return true;
        case ID_FILE_SAVE:
            m_files.FileSave();
            return true;
        case ID_FILE_SAVE_AS:
            m_files.FileSaveAs();
            return true;
        case ID_FILE_EXPORT:
            m_export.Export();
            return true;
        case ID_APP_EXIT:
            // Goes through closeEvent, so leaving by the menu asks about unsaved changes just as
            // closing the window does.
            close();
            return true;
        case ID_EDIT_UNDO:
            m_history.Undo();
            return true;
        case ID_EDIT_REDO:
            m_history.Redo();
            return true;
        case ID_VIEW_TOOLBAR:
            // Passing isHidden to setVisible flips the bar: hidden becomes shown and shown becomes
            // hidden.
            m_pToolBar->setVisible(m_pToolBar->isHidden());
            return true;
        case ID_VIEW_STATUS_BAR:
            statusBar()->setVisible(statusBar()->isHidden());
            return true;
        case ID_VIEW_FULLSCREEN:
            m_pFullScreen->Toggle();
            return true;
        case ID_VIEW_RULES_PANE:
            ToggleRulesPane();
            return true;
        case ID_CANCEL_FULLSCREEN:
            // Unlike the full-screen command this one only leaves: outside full screen it changes
            // nothing, yet still counts as handled.
            if (m_pFullScreen->IsActive())
                m_pFullScreen->Toggle();
            return true;
        default:
            return false;
    }
}

// Every path returns true, because the default enables whatever has no case of its own. That keeps
// the application's commands enabled, as no update handler of theirs is asked.
bool CMainFrame::OnUpdateFrameCommand(UINT id, CCmdUI& cmdUI) {
    switch (id) {
        case ID_VIEW_TOOLBAR:
            // Before Create has made the toolbar, the entry is simply unchecked.
            cmdUI.SetCheck(m_pToolBar && !m_pToolBar->isHidden());
            return true;
        case ID_VIEW_STATUS_BAR:
            cmdUI.SetCheck(!statusBar()->isHidden());
            return true;
        case ID_VIEW_RULES_PANE:
            cmdUI.SetCheck(m_pRulesPane && !m_pRulesPane->isHidden());
            return true;
        case ID_EDIT_UNDO:
            cmdUI.Enable(m_history.CanUndo());
            return true;
        case ID_EDIT_REDO:
            cmdUI.Enable(m_history.CanRedo());
            return true;
        case ID_FILE_EXPORT:
            // Disabled while an export runs; the done listener set in Create refreshes the states
            // so that the entry can come back.
            cmdUI.Enable(!m_export.IsRunning());
            return true;
        default:
            cmdUI.Enable(true);
            return true;
    }
}

void CMainFrame::UpdateCommandStates() {
    for (const auto& [id, action] : m_actions.All()) {
        CActionCmdUI cmdUI(action);
        // The document is asked first, as in OnCommand. The frame's default would otherwise enable
        // commands the document has just disabled.
        if (m_doc.OnUpdateCommand(id, cmdUI))
            continue;
        OnUpdateFrameCommand(id, cmdUI);
    }
}

// Qt sends an empty tip when the pointer leaves an entry. The pane then returns to the text of the
// current phase, or to the ready text when there is none, so a prompt read during a build does not
// wipe out its message.
void CMainFrame::ShowPrompt(const QString& prompt) {
    if (!m_pTextPane)
        return;
    if (!prompt.isEmpty()) {
        m_pTextPane->setText(prompt);
        return;
    }
    const std::string& phase = m_progress.GetText();
    m_pTextPane->setText(phase.empty() ? ShellString(IDS_READY) : QString::fromStdString(phase));
}

bool CMainFrame::event(QEvent* event) {
    // Prompts go to the message pane, which keeps its place, instead of covering the status bar.
    if (event->type() == QEvent::StatusTip) {
        // The base class is not called for this event, since it would show the tip in the status
        // bar as well.
        ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // An accepted close hides the window, and that hide makes the layout keeper store the
    // placement. An ignored one leaves the window open with its document.
    if (m_files.SaveModified())
        event->accept();
    else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Qt delivers a drop only if the drag was accepted on entry, so other files are turned away
    // here.
    if (!DroppedDocument(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    // Copied out as a string, because the event's data is not available any more when the delayed
    // call runs.
    const QString path = DroppedDocument(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    // Opened once the drop is over: the question to save and any message must not hold the source.
    QTimer::singleShot(0, this, [this, path] {
        // This path does not pass through OnCommand, so the states are refreshed by hand
        // afterwards. With the frame as the timer's context, the call is dropped if the frame is
        // destroyed first.
        m_files.OpenDocumentFile(path);
        UpdateCommandStates();
    });
}
