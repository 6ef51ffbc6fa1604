// The first page of the property sheet, "L- system": the axiom and the four productions, the start,
// XY and XZ angles as pi times a fraction, the number of steps and the choice of a VRML scene.
#pragma once

#include <string>

#include "platform/types.h"
#include "shell/properties/property_page.h"

class CSpinEdit;
class CUpperCaseEdit;
class QCheckBox;
class QLabel;
class QLineEdit;

class CLSystemProp : public CPropertyPage {
    Q_OBJECT
  public:
    explicit CLSystemProp(QWidget* parent = nullptr);

    QString Title() const override;
    void OnInitDialog() override;

    // Controls, in the order their values are exchanged.
    CUpperCaseEdit* m_pAxiomEdit;
    CUpperCaseEdit* m_pNewFEdit;
    CUpperCaseEdit* m_pNewXEdit;
    CUpperCaseEdit* m_pNewYEdit;
    CUpperCaseEdit* m_pNewBEdit;
    CSpinEdit* m_pAngleMulSpin;
    CSpinEdit* m_pAngleDevSpin;
    CSpinEdit* m_pTurnMulSpin;
    CSpinEdit* m_pTurnDevSpin;
    QLineEdit* m_pStepsEdit;
    CSpinEdit* m_pBendMulSpin;
    CSpinEdit* m_pBendDevSpin;
    QCheckBox* m_pVrmlCheck;
    QCheckBox* m_pGzipCheck;
    QLabel* m_pBendLabel;  // "XZ Angle:  pi *", enabled with the XZ edits

    // Values.
    std::string m_strAxiom;
    std::string m_strNewF;
    std::string m_strNewX;
    std::string m_strNewY;
    std::string m_strNewB;
    LONG m_nAngleMul = 0;
    DWORD m_nAngleDev = 0;
    LONG m_nTurnMul = 0;
    DWORD m_nTurnDev = 0;
    DWORD m_nSteps = 0;
    LONG m_nBendMul = 0;
    DWORD m_nBendDev = 0;
    BOOL m_bVrml = FALSE;
    BOOL m_bGzip = FALSE;

  protected:
    void DoDataExchange(CDataExchange& dx) override;

  private:
    void OnVrmlClicked();
    // The XZ angle and "GZiped" only matter to a VRML scene: enabled exactly when m_bVrml is set.
    void EnableControls();
    void LayOut();
};
