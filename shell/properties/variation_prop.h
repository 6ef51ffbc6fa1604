// The third page of the property sheet, "Variation": the seed that chooses between the productions'
// alternatives, with the one line that says how alternatives are written.
#pragma once

#include "platform/types.h"
#include "shell/properties/property_page.h"

class QLabel;
class QLineEdit;

class CVariationProp : public CPropertyPage {
    Q_OBJECT
  public:
    explicit CVariationProp(QWidget* parent = nullptr);

    QString Title() const override;

    QLineEdit* m_pSeedEdit;
    QLabel* m_pHint;

    DWORD m_nSeed = 0;

  protected:
    void DoDataExchange(CDataExchange& dx) override;
};
