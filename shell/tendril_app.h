// The program: chooses the interface language, installs the message boxes, the clipboard and the
// string table, creates the document and its main frame, opens the document of the command line (or
// a new one) and carries the three Help commands.
#pragma once

#include <memory>

#include "platform/types.h"
#include "shell/app_base.h"

class CMainFrame;
class CRecentFileList;
class CTendrilCommandLineInfo;
class CTendrilDoc;

class CTendrilApp : public CAppBase {
    Q_OBJECT
  public:
    static constexpr int kRecentFileCount = 12;

    CTendrilApp(int& argc, char** argv);
    ~CTendrilApp() override;

    bool InitInstance() override;
    int ExitInstance() override;

    CMainFrame* MainFrame() const { return m_pFrame.get(); }
    CTendrilDoc* Document() const { return m_pDoc.get(); }

    // The application's commands: About, User Manual, Developer's Link.
    bool OnAppCommand(UINT id);

  private:
    // Creates the document and its frame, the way the one document template does.
    bool CreateDocumentAndFrame();
    // File New without a file on the command line, File Open with one.
    bool ProcessShellCommand(const CTendrilCommandLineInfo& info);

    std::unique_ptr<CRecentFileList> m_pRecentFiles;
    std::unique_ptr<CTendrilDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
};
