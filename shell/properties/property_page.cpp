/*
 * Makes a fresh CDataExchange for each transfer, so a failure from an earlier attempt does not
 * linger.
 */
#include "shell/properties/property_page.h"

#include "shell/properties/data_exchange.h"

void CPropertyPage::OnInitDialog() {
    UpdateData(false);
}

bool CPropertyPage::UpdateData(bool save) {
    CDataExchange dx(save);
    DoDataExchange(dx);
    if (!dx.Failed())
        return true;
    dx.ReportFailure();
    return false;
}
