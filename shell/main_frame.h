// The main window: menu, toolbar, status bar with the build's progress, and the picture's view. It
// owns the four companions that do the work of one concern each: the layout keeper, the full-screen
// switch, the menu decoration and the status-bar progress. Commands go to the view, the document, the
// frame and the application, in that order; their enabled and checked states come from the update
// handlers, run before a menu opens, after every command and whenever a build phase begins or ends.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

#include "document/doc_frame.h"
#include "platform/types.h"
#include "shell/document_files.h"
#include "shell/document_history.h"
#include "shell/export_command.h"
#include "shell/frame_actions.h"
#include "shell/menu_decoration.h"
#include "shell/status_bar_progress.h"

class CCmdUI;
class CFullScreenSwitch;
class CLayoutKeeper;
class CRecentFileList;
class CRulesPane;
class CRulesPaneKeeper;
class CTendrilDoc;
class CTendrilView;
class QLabel;
class QToolBar;

class CMainFrame : public QMainWindow, public CDocFrame {
    Q_OBJECT
  public:
    // Runs an application command; false when the application has none of that identifier.
    using AppCommandHandler = std::function<bool(UINT id)>;
    // Shows the property sheet (by default the program's own); true on OK, values then holding what
    // the sheet hands back.
    using PropertiesEditor = std::function<bool(QWidget* parent, CPictureSettings& values)>;

    CMainFrame(CTendrilDoc& doc, CRecentFileList& recentFiles);
    ~CMainFrame() override;

    // Builds the menu, toolbar, status bar and view and attaches the companions; false when a step
    // that the frame cannot do without fails.
    bool Create();

    QObject* GetMainWindow() override { return this; }
    CProgressDisplay* GetProgress() override { return &m_progress; }
    bool EditProperties(CPictureSettings& values) override;

    void SetAppCommandHandler(AppCommandHandler handler) { m_onAppCommand = std::move(handler); }
    void SetPropertiesEditor(PropertiesEditor editor) { m_editProperties = std::move(editor); }

    // Runs the command of an identifier, then refreshes every command's state.
    void OnCommand(UINT id);
    void UpdateCommandStates();

    const CFrameActions& Actions() const { return m_actions; }
    CTendrilView* View() const { return m_pView; }
    CDocumentFiles& Files() { return m_files; }
    CDocumentHistory& History() { return m_history; }
    CExportCommand& Export() { return m_export; }

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void CreateToolBar();
    void CreateStatusBar();
    void CreateRulesPane();
    // Shows the rules pane when hidden, with the keyboard on its first field, and hides it when shown.
    void ToggleRulesPane();
    // Grows the window, within the screen, so that the picture keeps its room beside the pane shown;
    // a hide gives that growth back while the window was not resized meanwhile.
    void MakeRoomForRulesPane(bool shown);
    // The frame's own commands and their update handlers; false for an identifier it does not handle.
    bool OnFrameCommand(UINT id);
    bool OnUpdateFrameCommand(UINT id, CCmdUI& cmdUI);
    // The status-bar prompt of the command under the pointer, or back to the progress text.
    void ShowPrompt(const QString& prompt);

    CTendrilDoc& m_doc;
    CRecentFileList& m_recentFiles;
    CFrameActions m_actions;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_pTextPane = nullptr;
    QWidget* m_pProgressPane = nullptr;
    CTendrilView* m_pView = nullptr;
    CRulesPane* m_pRulesPane = nullptr;
    std::unique_ptr<CRulesPaneKeeper> m_pRulesPaneKeeper;
    // What showing the pane added to the window, and the size it gave the window.
    QSize m_paneGrowth;
    QSize m_grownSize;
    std::unique_ptr<CLayoutKeeper> m_pLayoutKeeper;
    std::unique_ptr<CFullScreenSwitch> m_pFullScreen;
    CMenuDecoration m_menuDecoration;
    CStatusBarProgress m_progress;
    CDocumentFiles m_files;
    CDocumentHistory m_history;
    CExportCommand m_export;
    AppCommandHandler m_onAppCommand;
    PropertiesEditor m_editProperties;
};
