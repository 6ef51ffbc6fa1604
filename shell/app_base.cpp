#include "shell/app_base.h"

#include "platform/com.h"

CAppBase::CAppBase(int& argc, char** argv, const QString& applicationName, const QString& companyName)
    : QApplication(argc, argv), m_strCompanyName(companyName) {
    setApplicationName(applicationName);
}

bool CAppBase::InitInstance() {
    // A failure shows later, when the document cannot create its image.
    CoInitialize(nullptr);
    if (m_strCompanyName.isEmpty())
        m_strCompanyName = applicationName();
    // The per-user profile: QSettings(company, application).
    setOrganizationName(m_strCompanyName);
    OnAfterInitInstance();
    return true;
}

int CAppBase::ExitInstance() {
    OnBeforeExitInstance();
    CoUninitialize();
    return 0;
}
