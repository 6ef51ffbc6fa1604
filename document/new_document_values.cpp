/*
 * Fills a settings object with a new document's values, in place or as a fresh object, both
 * through one function so the two cannot differ.
 */
#include "document/new_document_values.h"

void SetNewDocumentValues(CPictureSettings& s) {
    s.m_nImageWidth = 400;
    s.m_nImageHeight = 300;
    s.m_dLineWidth = 1.0;
    s.m_crBackground = RGB(255, 255, 255);
    s.m_crLine = RGB(0, 0, 0);
    s.m_bWidthByBranches = TRUE;
    s.m_dBranches = 2.0;
    s.m_bGzip = FALSE;
    s.m_bAntialias = FALSE;
    s.m_strAxiom = "F++F++F";
    s.m_strNewF = "F-F++F-F";
    s.m_strNewX.clear();
    s.m_strNewY.clear();
    s.m_strNewB.clear();
    s.m_nAngleMul = 0;
    s.m_nAngleDev = 1;
    // pi * 1 / 3 is 60 degrees, so each ++ in the axiom turns by 120 and its three lines close a
    // triangle.
    s.m_nTurnMul = 1;
    s.m_nTurnDev = 3;
    s.m_bVrml = FALSE;
    s.m_nBendMul = 0;
    s.m_nBendDev = 3;
    s.m_nSteps = 2;
}

CPictureSettings NewDocumentValues() {
    CPictureSettings settings;
    SetNewDocumentValues(settings);
    return settings;
}
