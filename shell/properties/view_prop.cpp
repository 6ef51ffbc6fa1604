/*
 * Lays out the size, colour, line width and branch controls and keeps them in step with the page's
 * value members. DoDataExchange serves both directions, from members to controls and back. The
 * colours are kept twice, as a COLORREF and as the text shown, and the text must be rebuilt
 * whenever the colour changes. Whether the branches edit is enabled follows m_bWidthByBranches and
 * not the check box, so EnableControls has to run after that member is set.
 */
#include "shell/properties/view_prop.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/properties/color_field.h"
#include "shell/properties/data_exchange.h"
#include "shell/properties/digits_only_filter.h"
#include "shell/properties/setting_fields.h"
#include "shell/properties/spin_edit.h"
#include "shell/properties/tab_order.h"

namespace {

// The colour text with its button after it.
QHBoxLayout* ColorRow(QLabel* text, QToolButton* button) {
    // The row starts without a parent; addLayout takes it over in LayOut.
    auto* row = new QHBoxLayout;
    row->addWidget(text);
    row->addWidget(button);
    row->addStretch(1);
    return row;
}

}  // namespace

CViewProp::CViewProp(QWidget* parent)
    : CPropertyPage(parent),
      m_pHeightSpin(new CSpinEdit(this)),
      m_pWidthSpin(new CSpinEdit(this)),
      m_pLineColorLabel(NewColorLabel(this)),
      m_pLineColorButton(NewColorButton(this, FieldName(SettingField::kLineColor))),
      m_pBackColorLabel(NewColorLabel(this)),
      m_pBackColorButton(NewColorButton(this, FieldName(SettingField::kBackColor))),
      m_pWidthByBranchesCheck(new QCheckBox(tr(" C&hange with "), this)),
      m_pLineWidthEdit(new QLineEdit(this)),
      m_pBranchesEdit(new QLineEdit(this)),
      m_pBranchesLabel(new QLabel(FieldLabel(SettingField::kBranches), this)),
      m_pAntialiasCheck(new QCheckBox(tr("Draw &Antialiased"), this)) {
    // One filter of each kind serves several controls; the page owns both.
    auto* integers = new CDigitsOnlyFilter(CDigitsOnlyFilter::Kind::Integer, this);
    auto* reals = new CDigitsOnlyFilter(CDigitsOnlyFilter::Kind::Real, this);
    for (CSpinEdit* spin : {m_pHeightSpin, m_pWidthSpin}) {
        // Both spin boxes take the width's range, which is the same 16 to 1024 as the height's in
        // the field table.
        const SettingFieldInfo& side = FieldInfo(SettingField::kImageWidth);
        spin->SetRange(static_cast<int>(side.minimum), static_cast<int>(side.maximum));
        spin->installEventFilter(integers);
        // A filter sees only events of the object it is installed on, so the inner edit needs it
        // as well as the spin box.
        spin->Edit()->installEventFilter(integers);
    }
    for (QLineEdit* edit : {m_pLineWidthEdit, m_pBranchesEdit}) edit->installEventFilter(reals);
    m_pBranchesLabel->setBuddy(m_pBranchesEdit);
    // The names screen readers say, and messages about a wrong value use.
    m_pHeightSpin->setAccessibleName(FieldName(SettingField::kImageHeight));
    m_pWidthSpin->setAccessibleName(FieldName(SettingField::kImageWidth));
    m_pLineWidthEdit->setAccessibleName(FieldName(SettingField::kLineWidth));
    m_pBranchesEdit->setAccessibleName(FieldName(SettingField::kBranches));
    LayOut();
    // The size as it reads, "400 X 300": width first. The data exchange keeps its own order.
    SetTabOrder({m_pWidthSpin, m_pHeightSpin, m_pLineColorButton, m_pBackColorButton, m_pWidthByBranchesCheck,
                 m_pLineWidthEdit, m_pBranchesEdit, m_pAntialiasCheck});
    // clicked, unlike toggled, is not emitted when code sets the check box, so filling the page
    // does not start taking values.
    connect(m_pWidthByBranchesCheck, &QCheckBox::clicked, this, &CViewProp::OnWidthByBranchesClicked);
    connect(m_pLineColorButton, &QToolButton::clicked, this,
            [this] { ChooseColor(m_crLine, m_strLineColor); });
    connect(m_pBackColorButton, &QToolButton::clicked, this,
            [this] { ChooseColor(m_crBackground, m_strBackColor); });
}

QString CViewProp::Title() const {
    return tr("V i e w");
}

void CViewProp::LayOut() {
    // Without a buddy, as for "pixels", the label is plain text with no field to move to.
    const auto newLabel = [this](const QString& text, QWidget* buddy = nullptr) {
        auto* label = new QLabel(text, this);
        label->setBuddy(buddy);
        return label;
    };
    QLabel* sizeLabel = newLabel(FieldLabel(SettingField::kImageWidth), m_pWidthSpin);
    QLabel* backColorLabel = newLabel(FieldLabel(SettingField::kBackColor), m_pBackColorButton);
    QLabel* lineColorLabel = newLabel(FieldLabel(SettingField::kLineColor), m_pLineColorButton);
    QLabel* widthLabel = newLabel(FieldLabel(SettingField::kLineWidth), m_pLineWidthEdit);

    auto* image = new QGroupBox(GroupTitle(FieldGroup::kImage), this);
    auto* imageGrid = new QGridLayout(image);
    imageGrid->addWidget(sizeLabel, 0, 0);
    imageGrid->addWidget(m_pWidthSpin, 0, 1);
    imageGrid->addWidget(newLabel(FieldLabel(SettingField::kImageHeight), m_pHeightSpin), 0, 2,
                         Qt::AlignHCenter);
    imageGrid->addWidget(m_pHeightSpin, 0, 3);
    imageGrid->addWidget(newLabel(tr("pixels")), 0, 4);
    imageGrid->addWidget(backColorLabel, 1, 0);
    imageGrid->addLayout(ColorRow(m_pBackColorLabel, m_pBackColorButton), 1, 1, 1, 5);
    imageGrid->setColumnStretch(5, 1);

    auto* line = new QGroupBox(GroupTitle(FieldGroup::kLine), this);
    auto* lineGrid = new QGridLayout(line);
    lineGrid->addWidget(lineColorLabel, 0, 0);
    lineGrid->addLayout(ColorRow(m_pLineColorLabel, m_pLineColorButton), 0, 1, 1, 3);
    lineGrid->addWidget(widthLabel, 1, 0);
    lineGrid->addWidget(m_pLineWidthEdit, 1, 1);
    lineGrid->addWidget(newLabel(tr("pixels")), 1, 2);
    auto* branches = new QHBoxLayout;
    branches->addWidget(m_pWidthByBranchesCheck);
    branches->addWidget(m_pBranchesEdit);
    branches->addWidget(m_pBranchesLabel);
    branches->addStretch(1);
    lineGrid->addLayout(branches, 2, 0, 1, 4);
    lineGrid->addWidget(m_pAntialiasCheck, 3, 0, 1, 4);
    lineGrid->setColumnStretch(3, 1);

    // Both groups start their fields at the same place.
    int labelWidth = 0;
    // The widest of the four labels sets the first column in both grids; widths of 40, 55, 50 and
    // 35 would give 55 to each.
    for (QLabel* label : {sizeLabel, backColorLabel, lineColorLabel, widthLabel})
        labelWidth = std::max(labelWidth, label->sizeHint().width());
    imageGrid->setColumnMinimumWidth(0, labelWidth);
    lineGrid->setColumnMinimumWidth(0, labelWidth);
    // Caps the two plain edits at the spin box's preferred width, so they do not stretch beyond
    // it.
    const int fieldWidth = m_pWidthSpin->sizeHint().width();
    for (QWidget* field : {static_cast<QWidget*>(m_pLineWidthEdit), static_cast<QWidget*>(m_pBranchesEdit)})
        field->setMaximumWidth(fieldWidth);

    auto* page = new QVBoxLayout(this);
    page->addWidget(image);
    page->addWidget(line);
    page->addStretch(1);
}

void CViewProp::DoDataExchange(CDataExchange& dx) {
    dx.Unsigned(m_pHeightSpin->Edit(), m_nImageHeight, SettingField::kImageHeight);
    dx.Unsigned(m_pWidthSpin->Edit(), m_nImageWidth, SettingField::kImageWidth);
    dx.Label(m_pLineColorLabel, m_strLineColor);
    dx.Label(m_pBackColorLabel, m_strBackColor);
    dx.Check(m_pWidthByBranchesCheck, m_bWidthByBranches);
    dx.Real(m_pLineWidthEdit, m_dLineWidth, SettingField::kLineWidth);
    dx.Real(m_pBranchesEdit, m_dBranches, SettingField::kBranches);
    dx.Check(m_pAntialiasCheck, m_bAntialias);
}

void CViewProp::OnInitDialog() {
    // The texts come first so that they match the colours when the base class initialises the
    // page; the sheet does not carry them, it sets only the COLORREF values.
    m_strLineColor = ColorText(m_crLine);
    m_strBackColor = ColorText(m_crBackground);
    CPropertyPage::OnInitDialog();
    EnableControls();
}

void CViewProp::OnWidthByBranchesClicked() {
    // Takes the whole page and not just the check box; the result is not needed because
    // EnableControls reads the member either way.
    UpdateData(true);
    EnableControls();  // follows the value taken, or the one before when taking failed
}

void CViewProp::EnableControls() {
    // A BOOL may hold any nonzero value, so it is compared with FALSE.
    const bool enabled = m_bWidthByBranches != FALSE;
    m_pBranchesEdit->setEnabled(enabled);
    m_pBranchesLabel->setEnabled(enabled);
}

void CViewProp::ChooseColor(COLORREF& colour, QString& text) {
    // The callback keeps references to both arguments, so they must outlive the chooser; the
    // constructor passes members of the page.
    OpenColorChooser(this, colour, [this, &colour, &text](COLORREF chosen) {
        colour = chosen;
        // The text is rebuilt before UpdateData(false) carries the members to the controls, or the
        // label would show the old colour.
        text = ColorText(colour);
        UpdateData(false);
    });
}
