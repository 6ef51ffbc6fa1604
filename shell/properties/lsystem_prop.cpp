/*
 * Lets the user edit the rules, angles, steps and output choice of a drawing on one page. The
 * constructor creates the controls, lays them out and sets their tab order; DoDataExchange then
 * pairs each control with its member and its field, for both directions. The enabled state of the
 * XZ controls follows the member m_bVrml, not the check box, so EnableControls has to run after an
 * exchange. That happens when the page is first shown and after each click on the VRML box.
 */
#include "shell/properties/lsystem_prop.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "shell/properties/data_exchange.h"
#include "shell/properties/setting_fields.h"
#include "shell/properties/spin_edit.h"
#include "shell/properties/tab_order.h"
#include "shell/properties/upper_case_edit.h"

namespace {

// A number edit whose buttons step inside the range the field accepts (the XZ fields: that of the
// other angles), so the arrows never lead to a value the page would refuse.
CSpinEdit* NewSpin(QWidget* parent, SettingField field) {
    auto* spin = new CSpinEdit(parent);
    const SettingFieldInfo& info = FieldInfo(field);
    spin->SetRange(static_cast<int>(info.minimum), static_cast<int>(info.maximum));
    // The name is set on the spin edit, not on the line edit inside it; the exchange looks at the
    // parent when the inner edit has no name.
    spin->setAccessibleName(FieldName(field));
    return spin;
}

CUpperCaseEdit* NewRuleEdit(QWidget* parent, SettingField field) {
    auto* edit = new CUpperCaseEdit(parent);
    edit->setAccessibleName(FieldName(field));
    return edit;
}

}  // namespace

// Every control gets the page as its parent, so Qt deletes them with it and the raw pointers need
// no cleanup.
CLSystemProp::CLSystemProp(QWidget* parent)
    : CPropertyPage(parent),
      m_pAxiomEdit(NewRuleEdit(this, SettingField::kAxiom)),
      m_pNewFEdit(NewRuleEdit(this, SettingField::kNewF)),
      m_pNewXEdit(NewRuleEdit(this, SettingField::kNewX)),
      m_pNewYEdit(NewRuleEdit(this, SettingField::kNewY)),
      m_pNewBEdit(NewRuleEdit(this, SettingField::kNewB)),
      m_pAngleMulSpin(NewSpin(this, SettingField::kAngleMul)),
      m_pAngleDevSpin(NewSpin(this, SettingField::kAngleDev)),
      m_pTurnMulSpin(NewSpin(this, SettingField::kTurnMul)),
      m_pTurnDevSpin(NewSpin(this, SettingField::kTurnDev)),
      m_pStepsEdit(new QLineEdit(this)),
      m_pBendMulSpin(NewSpin(this, SettingField::kAngleMul)),
      m_pBendDevSpin(NewSpin(this, SettingField::kAngleDev)),
      m_pVrmlCheck(new QCheckBox(tr("&VRML"), this)),
      m_pGzipCheck(new QCheckBox(tr("G&Ziped"), this)),
      m_pBendLabel(new QLabel(FieldLabel(SettingField::kBendMul), this)) {
    // The names screen readers say, and messages about a wrong value use.
    m_pStepsEdit->setAccessibleName(FieldName(SettingField::kSteps));
    // NewSpin named these two after the start angle, whose range they borrow. Without the new
    // names, a wrong XZ value would be reported under the start angle's name.
    m_pBendMulSpin->setAccessibleName(FieldName(SettingField::kBendMul));
    m_pBendDevSpin->setAccessibleName(FieldName(SettingField::kBendDev));
    LayOut();
    // Follows the order of DoDataExchange rather than the rows of the grid: the steps edit stands
    // beside the start angle but comes after the XY angle.
    SetTabOrder({m_pAxiomEdit, m_pNewFEdit, m_pNewXEdit, m_pNewYEdit, m_pNewBEdit, m_pAngleMulSpin,
                 m_pAngleDevSpin, m_pTurnMulSpin, m_pTurnDevSpin, m_pStepsEdit, m_pBendMulSpin,
                 m_pBendDevSpin, m_pVrmlCheck, m_pGzipCheck});
    // The clicked signal comes from the user's action and not from setChecked. With toggled,
    // showing the values could start taking them in the middle of the exchange.
    connect(m_pVrmlCheck, &QCheckBox::clicked, this, &CLSystemProp::OnVrmlClicked);
}

QString CLSystemProp::Title() const {
    return tr("L- system");
}

// Uses seven columns: label, numerator, slash and denominator in 0 to 3, an empty one in 4, and
// the steps and check boxes in 5 and 6. The rules fill rows 0 to 4 and the angles rows 5 to 7.
void CLSystemProp::LayOut() {
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Captures row by reference, so a label lands in the row current at the call. It does not
    // advance row; the caller does that with its last widget.
    const auto addLabel = [&](const QString& text, QWidget* buddy, int column = 0) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        grid->addWidget(label, row, column);
        return label;
    };
    for (auto [field, edit] : {std::pair{SettingField::kAxiom, m_pAxiomEdit},
                               {SettingField::kNewF, m_pNewFEdit},
                               {SettingField::kNewX, m_pNewXEdit},
                               {SettingField::kNewY, m_pNewYEdit},
                               {SettingField::kNewB, m_pNewBEdit}}) {
        addLabel(FieldLabel(field), edit);
        // Spans columns 1 to 6, the full width beside the label.
        grid->addWidget(edit, row++, 1, 1, 6);
    }
    // The angle rows: pi * numerator / denominator, then steps and the output choice on the right.
    const auto addAngle = [&](QLabel* label, CSpinEdit* mul, const QString& slash, CSpinEdit* dev) {
        label->setBuddy(mul);
        grid->addWidget(label, row, 0);
        grid->addWidget(mul, row, 1);
        addLabel(slash, dev, 2);
        grid->addWidget(dev, row, 3);
    };
    addAngle(new QLabel(FieldLabel(SettingField::kAngleMul), this), m_pAngleMulSpin,
             FieldLabel(SettingField::kAngleDev), m_pAngleDevSpin);
    addLabel(FieldLabel(SettingField::kSteps), m_pStepsEdit, 5);
    grid->addWidget(m_pStepsEdit, row++, 6);
    addAngle(new QLabel(FieldLabel(SettingField::kTurnMul), this), m_pTurnMulSpin,
             FieldLabel(SettingField::kTurnDev), m_pTurnDevSpin);
    grid->addWidget(m_pVrmlCheck, row++, 5, 1, 2);
    addAngle(m_pBendLabel, m_pBendMulSpin, FieldLabel(SettingField::kBendDev), m_pBendDevSpin);
    grid->addWidget(m_pGzipCheck, row++, 5, 1, 2);
    // The empty column takes the spare width and keeps the right-hand group at the edge.
    grid->setColumnStretch(4, 1);
    // Here row is 8, below the last widgets; stretching it keeps the rows above together at the
    // top.
    grid->setRowStretch(row, 1);
    m_pStepsEdit->setMaximumWidth(m_pAngleDevSpin->sizeHint().width());
    for (CUpperCaseEdit* edit : {m_pAxiomEdit, m_pNewFEdit, m_pNewXEdit, m_pNewYEdit, m_pNewBEdit})
        edit->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
}

// The order decides which of several wrong values is reported, as the exchange stops at the first.
// The XZ fields are checked even while they are disabled.
void CLSystemProp::DoDataExchange(CDataExchange& dx) {
    dx.Text(m_pAxiomEdit, m_strAxiom, SettingField::kAxiom);
    dx.Text(m_pNewFEdit, m_strNewF, SettingField::kNewF);
    dx.Text(m_pNewXEdit, m_strNewX, SettingField::kNewX);
    dx.Text(m_pNewYEdit, m_strNewY, SettingField::kNewY);
    dx.Text(m_pNewBEdit, m_strNewB, SettingField::kNewB);
    dx.Integer(m_pAngleMulSpin->Edit(), m_nAngleMul, SettingField::kAngleMul);
    dx.Unsigned(m_pAngleDevSpin->Edit(), m_nAngleDev, SettingField::kAngleDev);
    dx.Integer(m_pTurnMulSpin->Edit(), m_nTurnMul, SettingField::kTurnMul);
    dx.Unsigned(m_pTurnDevSpin->Edit(), m_nTurnDev, SettingField::kTurnDev);
    dx.Unsigned(m_pStepsEdit, m_nSteps, SettingField::kSteps);
    dx.Integer(m_pBendMulSpin->Edit(), m_nBendMul, SettingField::kBendMul);
    dx.Unsigned(m_pBendDevSpin->Edit(), m_nBendDev, SettingField::kBendDev);
    // The check boxes come last, so they are taken only when every text and number before them was
    // accepted.
    dx.Check(m_pVrmlCheck, m_bVrml);
    dx.Check(m_pGzipCheck, m_bGzip);
}

void CLSystemProp::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Must follow the base call, which shows the values, and needs m_bVrml already set by the
    // page's owner.
    EnableControls();
}

void CLSystemProp::OnVrmlClicked() {
    // Takes the whole page, not just the box. If the steps are refused, for example, the exchange
    // ends before m_bVrml is reached and the XZ controls stay as they were.
    UpdateData(true);
    EnableControls();  // follows the value taken, or the one before when taking failed
}

void CLSystemProp::EnableControls() {
    const bool vrml = m_bVrml != FALSE;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pBendDevSpin, m_pBendMulSpin, m_pGzipCheck, m_pBendLabel})
        control->setEnabled(vrml);
}
