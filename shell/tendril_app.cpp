/*
 * Brings the program up in a fixed order and takes it down again. InitInstance installs the
 * platform services, runs the base's start, then makes the recent file list, the document and the
 * frame, and shows the frame once a document is open; a failing step ends the start with false.
 * Document and frame know each other, the frame by reference and the document by a raw pointer, so
 * ExitInstance cuts that pointer before it destroys either.
 */
#include "shell/tendril_app.h"

#include "document/tendril_doc.h"
#include "shell/about_dialog.h"
#include "shell/app_icon.h"
#include "shell/interface_language.h"
#include "shell/main_frame.h"
#include "shell/qt_clipboard_sink.h"
#include "shell/qt_message_box.h"
#include "shell/recent_file_list.h"
#include "shell/resources/app_settings.h"
#include "shell/resources/shell_ids.h"
#include "shell/resources/string_table.h"
#include "shell/tendril_command_line_info.h"
#include "support/shell_open.h"

CTendrilApp::CTendrilApp(int& argc, char** argv)
    : CAppBase(argc, argv, QString::fromLatin1(kApplicationName), QString::fromLatin1(kCompanyName)) {}

// Defined here because the unique_ptr members need the complete classes to delete them, and the
// header only declares those.
CTendrilApp::~CTendrilApp() = default;

bool CTendrilApp::InitInstance() {
    // The platform pieces the document asks for; the base's hook may still replace them.
    InstallQtMessageBox();
    InstallQtClipboardSink();
    InstallStringTable();
    if (!CAppBase::InitInstance())
        return false;
    // Must exist before CreateDocumentAndFrame, which dereferences it for the frame's constructor.
    m_pRecentFiles = std::make_unique<CRecentFileList>(kRecentFileCount);
    CTendrilCommandLineInfo info;
    info.ParseCommandLine(arguments());
    InstallInterfaceLanguage(UseRussian(info.m_nLanguage));
    setWindowIcon(ApplicationIcon());
    if (!CreateDocumentAndFrame() || !ProcessShellCommand(info))
        return false;
    // Comes last, so a file that cannot be opened ends the start before this call.
    m_pFrame->show();
    return true;
}

bool CTendrilApp::CreateDocumentAndFrame() {
    m_pDoc = std::make_unique<CTendrilDoc>();
    m_pFrame = std::make_unique<CMainFrame>(*m_pDoc, *m_pRecentFiles);
    if (!m_pFrame->Create())
        return false;
    // The handler captures this, which holds as the application owns the frame.
    m_pFrame->SetAppCommandHandler([this](UINT id) { return OnAppCommand(id); });
    m_pDoc->SetFrame(m_pFrame.get());
    return true;
}

bool CTendrilApp::ProcessShellCommand(const CTendrilCommandLineInfo& info) {
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen)
        return m_pFrame->Files().OpenDocumentFile(info.m_strFileName);
    return m_pFrame->Files().FileNew();
}

bool CTendrilApp::OnAppCommand(UINT id) {
    switch (id) {
        case ID_APP_ABOUT: {
            CAboutDlg about(m_pFrame.get());
            about.exec();
            return true;
        }
        case ID_HELP_MANUAL:
        case ID_HELP_LINK:
            // Nothing is shown when the desktop cannot open the address.
            ShellOpen(
                ShellString(id == ID_HELP_MANUAL ? IDS_MANUAL_ADDRESS : IDS_LINK_ADDRESS).toStdString());
            return true;
        default:
            return false;
    }
}

int CTendrilApp::ExitInstance() {
    // Null when the start stopped before the document was made.
    if (m_pDoc) {
        m_pDoc->DeleteContents();  // the build ends before its window goes
        m_pDoc->SetFrame(nullptr);
    }
    // The frame goes first because it was built on a reference to the document.
    m_pFrame.reset();
    m_pDoc.reset();
    return CAppBase::ExitInstance();
}
