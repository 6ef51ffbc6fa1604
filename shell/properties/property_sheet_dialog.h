// The property sheet as a dialog: the three pages on tabs, OK and Cancel. Leaving a page takes its
// values, and a value that fails keeps the page open on that field; OK does the same for the page
// shown and closes the sheet only when every value was taken. Cancel changes nothing.
#pragma once

#include <QDialog>

#include "document/picture_settings.h"

class CLSystemProp;
class CPropertyPage;
class CVariationProp;
class CViewProp;
class QDialogButtonBox;
class QTabWidget;

class CPropertySheetDialog : public QDialog {
    Q_OBJECT
  public:
    // The sheet with every page filled from values, the first page shown.
    explicit CPropertySheetDialog(const CPictureSettings& values, QWidget* parent = nullptr);

    // The values the pages hold; every setting a page does not edit keeps what values held.
    void GetValues(CPictureSettings& values) const;

    CLSystemProp* LSystemPage() const { return m_pLSystem; }
    CViewProp* ViewPage() const { return m_pView; }
    CVariationProp* VariationPage() const { return m_pVariation; }
    QTabWidget* Tabs() const { return m_pTabs; }
    QDialogButtonBox* Buttons() const { return m_pButtons; }

    void accept() override;

  private:
    void FillPages(const CPictureSettings& values);
    void OnPageChanged(int index);
    // Shows the page without taking the values of the one shown before.
    void ShowPage(int index);
    CPropertyPage* Page(int index) const;

    CLSystemProp* m_pLSystem;
    CViewProp* m_pView;
    CVariationProp* m_pVariation;
    QTabWidget* m_pTabs;
    QDialogButtonBox* m_pButtons;
    int m_nShownPage = 0;
    bool m_bSwitchingPage = false;
};
