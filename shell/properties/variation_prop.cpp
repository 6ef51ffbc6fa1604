/*
 * Builds the one-row page for the seed and exchanges its text with m_nSeed, an unsigned 32-bit
 * value. The alternatives hint stands beside the edit, and spare room goes to its column and the
 * row below.
 */
#include "shell/properties/variation_prop.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "shell/properties/data_exchange.h"
#include "shell/properties/digits_only_filter.h"
#include "shell/properties/setting_fields.h"

CVariationProp::CVariationProp(QWidget* parent)
    : CPropertyPage(parent), m_pSeedEdit(new QLineEdit(this)), m_pHint(new QLabel(AlternativesHint(), this)) {
    m_pSeedEdit->setAccessibleName(FieldName(SettingField::kSeed));
    // The edit is the filter's parent and deletes it with itself.
    m_pSeedEdit->installEventFilter(new CDigitsOnlyFilter(CDigitsOnlyFilter::Kind::Integer, m_pSeedEdit));
    // Room for the largest seed, 4294967295.
    m_pSeedEdit->setMinimumWidth(m_pSeedEdit->fontMetrics().horizontalAdvance(QStringLiteral("88888888888")));
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(FieldLabel(SettingField::kSeed), this);
    // The buddy lets the label's mnemonic move the focus to the edit.
    label->setBuddy(m_pSeedEdit);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_pSeedEdit, 0, 1);
    grid->addWidget(m_pHint, 0, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
}

QString CVariationProp::Title() const {
    return tr("Variation");
}

void CVariationProp::DoDataExchange(CDataExchange& dx) {
    dx.Unsigned(m_pSeedEdit, m_nSeed, SettingField::kSeed);
}
