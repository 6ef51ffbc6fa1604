// The second page of the property sheet, "V i e w": the image size and background colour, the line
// colour and width, the thinning of lines with their branch level, and antialiasing.
#pragma once

#include <QString>

#include "platform/types.h"
#include "shell/properties/property_page.h"

class CSpinEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

class CViewProp : public CPropertyPage {
    Q_OBJECT
  public:
    explicit CViewProp(QWidget* parent = nullptr);

    QString Title() const override;
    void OnInitDialog() override;

    COLORREF m_crLine = 0;
    COLORREF m_crBackground = 0;

    // Controls, in the order their values are exchanged.
    CSpinEdit* m_pHeightSpin;
    CSpinEdit* m_pWidthSpin;
    QLabel* m_pLineColorLabel;
    QToolButton* m_pLineColorButton;
    QLabel* m_pBackColorLabel;
    QToolButton* m_pBackColorButton;
    QCheckBox* m_pWidthByBranchesCheck;
    QLineEdit* m_pLineWidthEdit;
    QLineEdit* m_pBranchesEdit;
    QLabel* m_pBranchesLabel;  // "branches", enabled with its edit
    QCheckBox* m_pAntialiasCheck;

    // Values.
    DWORD m_nImageHeight = 0;
    DWORD m_nImageWidth = 0;
    QString m_strLineColor;
    QString m_strBackColor;
    BOOL m_bWidthByBranches = FALSE;
    double m_dLineWidth = 0.0;
    double m_dBranches = 0.0;
    BOOL m_bAntialias = FALSE;

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void OnWidthByBranchesClicked();
    // Opens the colour chooser on colour; OK sets it and its text, then shows every control again.
    void ChooseColor(COLORREF& colour, QString& text);
    // The branches edit and its label only matter while lines thin with their branches.
    void EnableControls();
    void LayOut();
};
