#include "shell/properties/lsystem_prop.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "document/settings_limits.h"
#include "shell/properties/data_exchange.h"
#include "shell/properties/spin_edit.h"
#include "shell/properties/tab_order.h"
#include "shell/properties/upper_case_edit.h"

namespace {

constexpr int kMaxProductionChars = 255;
constexpr LONG kMaxNumerator = 1000;
constexpr DWORD kMaxDenominator = 1000;

// A number edit whose buttons step inside the range the field accepts (the XZ fields: that of the
// other angles), so the arrows never lead to a value the page would refuse.
CSpinEdit* NewSpin(QWidget* parent, int minimum, int maximum) {
    auto* spin = new CSpinEdit(parent);
    spin->SetRange(minimum, maximum);
    return spin;
}

}  // namespace

CLSystemProp::CLSystemProp(QWidget* parent)
    : CPropertyPage(parent),
      m_pAxiomEdit(new CUpperCaseEdit(this)),
      m_pNewFEdit(new CUpperCaseEdit(this)),
      m_pNewXEdit(new CUpperCaseEdit(this)),
      m_pNewYEdit(new CUpperCaseEdit(this)),
      m_pNewBEdit(new CUpperCaseEdit(this)),
      m_pAngleMulSpin(NewSpin(this, -kMaxNumerator, kMaxNumerator)),
      m_pAngleDevSpin(NewSpin(this, 1, kMaxDenominator)),
      m_pTurnMulSpin(NewSpin(this, -kMaxNumerator, kMaxNumerator)),
      m_pTurnDevSpin(NewSpin(this, 1, kMaxDenominator)),
      m_pStepsEdit(new QLineEdit(this)),
      m_pBendMulSpin(NewSpin(this, -kMaxNumerator, kMaxNumerator)),
      m_pBendDevSpin(NewSpin(this, 1, kMaxDenominator)),
      m_pVrmlCheck(new QCheckBox(tr("&VRML"), this)),
      m_pGzipCheck(new QCheckBox(tr("G&Ziped"), this)),
      m_pBendLabel(new QLabel(tr("XZ A&ngle:  pi *"), this)) {
    // The names screen readers say, and messages about a wrong value use.
    const std::pair<QWidget*, QString> names[] = {
        {m_pAxiomEdit, tr("axiom")},
        {m_pNewFEdit, tr("newF")},
        {m_pNewXEdit, tr("newX")},
        {m_pNewYEdit, tr("newY")},
        {m_pNewBEdit, tr("newB")},
        {m_pAngleMulSpin, tr("Start angle numerator")},
        {m_pAngleDevSpin, tr("Start angle denominator")},
        {m_pTurnMulSpin, tr("XY angle numerator")},
        {m_pTurnDevSpin, tr("XY angle denominator")},
        {m_pStepsEdit, tr("Steps number")},
        {m_pBendMulSpin, tr("XZ angle numerator")},
        {m_pBendDevSpin, tr("XZ angle denominator")},
    };
    for (const auto& [control, name] : names) control->setAccessibleName(name);
    LayOut();
    SetTabOrder({m_pAxiomEdit, m_pNewFEdit, m_pNewXEdit, m_pNewYEdit, m_pNewBEdit, m_pAngleMulSpin,
                 m_pAngleDevSpin, m_pTurnMulSpin, m_pTurnDevSpin, m_pStepsEdit, m_pBendMulSpin,
                 m_pBendDevSpin, m_pVrmlCheck, m_pGzipCheck});
    connect(m_pVrmlCheck, &QCheckBox::clicked, this, &CLSystemProp::OnVrmlClicked);
}

QString CLSystemProp::Title() const {
    return tr("L- system");
}

void CLSystemProp::LayOut() {
    auto* grid = new QGridLayout(this);
    int row = 0;
    const auto addLabel = [&](const QString& text, QWidget* buddy, int column = 0) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        grid->addWidget(label, row, column);
        return label;
    };
    for (auto [text, edit] : {std::pair{tr("&axiom:"), m_pAxiomEdit},
                              {tr("new&F:"), m_pNewFEdit},
                              {tr("new&X:"), m_pNewXEdit},
                              {tr("new&Y:"), m_pNewYEdit},
                              {tr("new&B:"), m_pNewBEdit}}) {
        addLabel(text, edit);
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
    addAngle(new QLabel(tr("S&tart Angle: pi *"), this), m_pAngleMulSpin, tr("/"), m_pAngleDevSpin);
    addLabel(tr("&Steps Number :"), m_pStepsEdit, 5);
    grid->addWidget(m_pStepsEdit, row++, 6);
    addAngle(new QLabel(tr("XY An&gle:  pi *"), this), m_pTurnMulSpin, tr("/"), m_pTurnDevSpin);
    grid->addWidget(m_pVrmlCheck, row++, 5, 1, 2);
    //: Between the XZ numerator and denominator: a blank in English, a slash in Russian.
    addAngle(m_pBendLabel, m_pBendMulSpin, tr(" ", "XZ denominator"), m_pBendDevSpin);
    grid->addWidget(m_pGzipCheck, row++, 5, 1, 2);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(row, 1);
    m_pStepsEdit->setMaximumWidth(m_pAngleDevSpin->sizeHint().width());
    for (CUpperCaseEdit* edit : {m_pAxiomEdit, m_pNewFEdit, m_pNewXEdit, m_pNewYEdit, m_pNewBEdit})
        edit->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
}

void CLSystemProp::DoDataExchange(CDataExchange& dx) {
    dx.Text(m_pAxiomEdit, m_strAxiom);
    dx.Text(m_pNewFEdit, m_strNewF, kMaxProductionChars);
    dx.Text(m_pNewXEdit, m_strNewX);
    dx.Text(m_pNewYEdit, m_strNewY);
    dx.Text(m_pNewBEdit, m_strNewB, kMaxProductionChars);
    dx.Integer(m_pAngleMulSpin->Edit(), m_nAngleMul, -kMaxNumerator, kMaxNumerator);
    dx.Unsigned(m_pAngleDevSpin->Edit(), m_nAngleDev, 1, kMaxDenominator);
    dx.Integer(m_pTurnMulSpin->Edit(), m_nTurnMul, -kMaxNumerator, kMaxNumerator);
    dx.Unsigned(m_pTurnDevSpin->Edit(), m_nTurnDev, 1, kMaxDenominator);
    dx.Unsigned(m_pStepsEdit, m_nSteps, 0, kMaxSteps);
    // The XZ angle takes any 32-bit fraction; a build refuses a zero denominator.
    dx.Integer(m_pBendMulSpin->Edit(), m_nBendMul);
    dx.Unsigned(m_pBendDevSpin->Edit(), m_nBendDev);
    dx.Check(m_pVrmlCheck, m_bVrml);
    dx.Check(m_pGzipCheck, m_bGzip);
}

void CLSystemProp::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    EnableControls();
}

void CLSystemProp::OnVrmlClicked() {
    UpdateData(true);
    EnableControls();  // follows the value taken, or the one before when taking failed
}

void CLSystemProp::EnableControls() {
    const bool vrml = m_bVrml != FALSE;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_pBendDevSpin, m_pBendMulSpin, m_pGzipCheck, m_pBendLabel})
        control->setEnabled(vrml);
}
