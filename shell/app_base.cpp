#include "shell/app_base.h"

CAppBase::CAppBase(int& argc, char** argv, const QString& applicationName, const QString& companyName)
    : QApplication(argc, argv), m_strCompanyName(companyName) {
    setApplicationName(applicationName);
}

bool CAppBase::InitInstance() {
    // A failure shows later, when the document cannot create its image.
    m_com.emplace();
    if (m_strCompanyName.isEmpty())
        m_strCompanyName = applicationName();
    // The per-user profile: QSettings(company, application).
    setOrganizationName(m_strCompanyName);
    OnAfterInitInstance();
    return true;
}

int CAppBase::ExitInstance() {
    OnBeforeExitInstance();
    m_com.reset();
    return 0;
}
