// The application base: starts the component runtime on the user-interface thread before anything
// else, and sets the per-user profile root from the company and application names. Two hooks, empty
// here, run at the end of InitInstance and at the start of ExitInstance.
#pragma once

#include <QApplication>
#include <QString>
#include <optional>

#include "platform/com_scope.h"

class CAppBase : public QApplication {
    Q_OBJECT
  public:
    CAppBase(int& argc, char** argv, const QString& applicationName, const QString& companyName);

    virtual bool InitInstance();
    // Returns the program's exit code, 0.
    virtual int ExitInstance();

    const QString& CompanyName() const { return m_strCompanyName; }

  protected:
    virtual void OnAfterInitInstance() {}
    virtual void OnBeforeExitInstance() {}

  private:
    QString m_strCompanyName;
    std::optional<CComScope> m_com;  // from InitInstance to ExitInstance
};
