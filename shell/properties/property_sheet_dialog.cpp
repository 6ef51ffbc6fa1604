#include "shell/properties/property_sheet_dialog.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shell/properties/lsystem_prop.h"
#include "shell/properties/upper_case_edit.h"
#include "shell/properties/view_prop.h"

CPropertySheetDialog::CPropertySheetDialog(const CPictureSettings& values, QWidget* parent)
    : QDialog(parent),
      m_pLSystem(new CLSystemProp),
      m_pView(new CViewProp),
      m_pTabs(new QTabWidget(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(tr("Properties"));
    m_pTabs->addTab(m_pLSystem, m_pLSystem->Title());
    m_pTabs->addTab(m_pView, m_pView->Title());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pButtons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CPropertySheetDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CPropertySheetDialog::reject);
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CPropertySheetDialog::OnPageChanged);
    FillPages(values);
    m_pTabs->setCurrentIndex(0);
    m_pLSystem->m_pAxiomEdit->setFocus();
}

CPropertyPage* CPropertySheetDialog::Page(int index) const {
    return static_cast<CPropertyPage*>(m_pTabs->widget(index));
}

void CPropertySheetDialog::FillPages(const CPictureSettings& values) {
    CLSystemProp& l = *m_pLSystem;
    l.m_strAxiom = values.m_strAxiom;
    l.m_strNewF = values.m_strNewF;
    l.m_strNewX = values.m_strNewX;
    l.m_strNewY = values.m_strNewY;
    l.m_strNewB = values.m_strNewB;
    l.m_nAngleMul = values.m_nAngleMul;
    l.m_nAngleDev = values.m_nAngleDev;
    l.m_nTurnMul = values.m_nTurnMul;
    l.m_nTurnDev = values.m_nTurnDev;
    l.m_nSteps = values.m_nSteps;
    l.m_nBendMul = values.m_nBendMul;
    l.m_nBendDev = values.m_nBendDev;
    l.m_bVrml = values.m_bVrml;
    l.m_bGzip = values.m_bGzip;

    CViewProp& v = *m_pView;
    v.m_nImageWidth = static_cast<DWORD>(values.m_nImageWidth);
    v.m_nImageHeight = static_cast<DWORD>(values.m_nImageHeight);
    v.m_dLineWidth = values.m_dLineWidth;
    v.m_crBackground = values.m_crBackground;
    v.m_crLine = values.m_crLine;
    v.m_bWidthByBranches = values.m_bWidthByBranches;
    v.m_dBranches = values.m_dBranches;
    v.m_bAntialias = values.m_bAntialias;

    l.OnInitDialog();
    v.OnInitDialog();
}

void CPropertySheetDialog::GetValues(CPictureSettings& values) const {
    const CLSystemProp& l = *m_pLSystem;
    values.m_strAxiom = l.m_strAxiom;
    values.m_strNewF = l.m_strNewF;
    values.m_strNewX = l.m_strNewX;
    values.m_strNewY = l.m_strNewY;
    values.m_strNewB = l.m_strNewB;
    values.m_nAngleMul = l.m_nAngleMul;
    values.m_nAngleDev = l.m_nAngleDev;
    values.m_nTurnMul = l.m_nTurnMul;
    values.m_nTurnDev = l.m_nTurnDev;
    values.m_nSteps = l.m_nSteps;
    values.m_nBendMul = l.m_nBendMul;
    values.m_nBendDev = l.m_nBendDev;
    values.m_bVrml = l.m_bVrml;
    values.m_bGzip = l.m_bGzip;

    const CViewProp& v = *m_pView;
    values.m_nImageWidth = static_cast<LONG>(v.m_nImageWidth);
    values.m_nImageHeight = static_cast<LONG>(v.m_nImageHeight);
    values.m_dLineWidth = v.m_dLineWidth;
    values.m_crBackground = v.m_crBackground;
    values.m_crLine = v.m_crLine;
    values.m_bWidthByBranches = v.m_bWidthByBranches;
    values.m_dBranches = v.m_dBranches;
    values.m_bAntialias = v.m_bAntialias;
}

void CPropertySheetDialog::ShowPage(int index) {
    m_bSwitchingPage = true;
    m_pTabs->setCurrentIndex(index);
    m_bSwitchingPage = false;
}

void CPropertySheetDialog::OnPageChanged(int index) {
    if (m_bSwitchingPage || index == m_nShownPage)
        return;
    // The page left takes its values while it is still shown, so that a value that fails is
    // reported on a field the user sees; the page asked for comes only when every value was taken.
    ShowPage(m_nShownPage);
    if (!Page(m_nShownPage)->UpdateData(true))
        return;
    ShowPage(index);
    m_nShownPage = index;
}

void CPropertySheetDialog::accept() {
    if (!Page(m_pTabs->currentIndex())->UpdateData(true))
        return;
    QDialog::accept();
}
