/*
 * Moves a picture's settings into three tab pages and back, and lets the user leave a page only
 * when its values can be taken. The constructor copies the settings into the pages' value members,
 * then has each page initialise itself. A tab change or OK calls UpdateData(true) on the page
 * being left, which takes its controls' contents into those members. GetValues reads the members
 * and not the controls, so it belongs after an accepted sheet.
 */
#include "shell/properties/property_sheet_dialog.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <type_traits>

#include "shell/properties/lsystem_prop.h"
#include "shell/properties/upper_case_edit.h"
#include "shell/properties/variation_prop.h"
#include "shell/properties/view_prop.h"

CPropertySheetDialog::CPropertySheetDialog(const CPictureSettings& values, QWidget* parent)
    : QDialog(parent),
      m_pLSystem(new CLSystemProp),
      m_pView(new CViewProp),
      m_pVariation(new CVariationProp),
      m_pTabs(new QTabWidget(this)),
      m_pButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
    setWindowTitle(tr("Properties"));
    m_pTabs->addTab(m_pLSystem, m_pLSystem->Title());
    m_pTabs->addTab(m_pView, m_pView->Title());
    m_pTabs->addTab(m_pVariation, m_pVariation->Title());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addWidget(m_pButtons);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    connect(m_pButtons, &QDialogButtonBox::accepted, this, &CPropertySheetDialog::accept);
    connect(m_pButtons, &QDialogButtonBox::rejected, this, &CPropertySheetDialog::reject);
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged.
    connect(m_pTabs, &QTabWidget::currentChanged, this, &CPropertySheetDialog::OnPageChanged);
    FillPages(values);
    m_pTabs->setCurrentIndex(0);
    m_pLSystem->m_pAxiomEdit->setFocus();
}

CPropertyPage* CPropertySheetDialog::Page(int index) const {
    // The cast holds because the constructor adds only CPropertyPage objects as tabs; index must
    // name an existing tab.
    return static_cast<CPropertyPage*>(m_pTabs->widget(index));
}

namespace {

// Copies every setting between the document's values and the pages' value members: to the pages when
// toPages, back otherwise. One list for both directions, so no field is carried one way only.
void Transfer(CPictureSettings& values, CLSystemProp& l, CViewProp& v, CVariationProp& r, bool toPages) {
    // The value is converted to the type of the side being written, so a setting and its member
    // may differ in type.
    const auto pair = [toPages](auto& setting, auto& member) {
        using Setting = std::remove_reference_t<decltype(setting)>;
        using Member = std::remove_reference_t<decltype(member)>;
        if (toPages)
            member = static_cast<Member>(setting);
        else
            setting = static_cast<Setting>(member);
    };
    pair(values.m_strAxiom, l.m_strAxiom);
    pair(values.m_strNewF, l.m_strNewF);
    pair(values.m_strNewX, l.m_strNewX);
    pair(values.m_strNewY, l.m_strNewY);
    pair(values.m_strNewB, l.m_strNewB);
    pair(values.m_nAngleMul, l.m_nAngleMul);
    pair(values.m_nAngleDev, l.m_nAngleDev);
    pair(values.m_nTurnMul, l.m_nTurnMul);
    pair(values.m_nTurnDev, l.m_nTurnDev);
    pair(values.m_nSteps, l.m_nSteps);
    pair(values.m_nBendMul, l.m_nBendMul);
    pair(values.m_nBendDev, l.m_nBendDev);
    pair(values.m_bVrml, l.m_bVrml);
    pair(values.m_bGzip, l.m_bGzip);

    pair(values.m_nImageWidth, v.m_nImageWidth);
    pair(values.m_nImageHeight, v.m_nImageHeight);
    pair(values.m_dLineWidth, v.m_dLineWidth);
    pair(values.m_crBackground, v.m_crBackground);
    pair(values.m_crLine, v.m_crLine);
    pair(values.m_bWidthByBranches, v.m_bWidthByBranches);
    pair(values.m_dBranches, v.m_dBranches);
    pair(values.m_bAntialias, v.m_bAntialias);

    pair(values.m_nSeed, r.m_nSeed);
}

}  // namespace

void CPropertySheetDialog::FillPages(const CPictureSettings& values) {
    CPictureSettings copy = values;
    Transfer(copy, *m_pLSystem, *m_pView, *m_pVariation, true);
    // The members must be set before this: the View page, for one, derives its colour texts from
    // them.
    m_pLSystem->OnInitDialog();
    m_pView->OnInitDialog();
    m_pVariation->OnInitDialog();
}

void CPropertySheetDialog::GetValues(CPictureSettings& values) const {
    Transfer(values, *m_pLSystem, *m_pView, *m_pVariation, false);
}

void CPropertySheetDialog::ShowPage(int index) {
    // setCurrentIndex emits currentChanged at once, which re-enters OnPageChanged; the flag makes
    // that nested call return without taking values.
    m_bSwitchingPage = true;
    m_pTabs->setCurrentIndex(index);
    m_bSwitchingPage = false;
}

void CPropertySheetDialog::OnPageChanged(int index) {
    // The tab widget has already switched by now. Going from page 0 to 2, the sheet returns to 0,
    // takes its values, and only then shows 2 and records it.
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
    // Only the current page needs this, since the others were taken when they were left or still
    // hold what they were filled with.
    if (!Page(m_pTabs->currentIndex())->UpdateData(true))
        return;
    QDialog::accept();
}
