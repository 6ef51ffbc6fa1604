// The new document's values turned into the dragon curve on 1024 x 1024 pixels, at `steps`
// generations.
#pragma once

#include "document/new_document_values.h"

inline void SetDragonValues(CPictureSettings& s, DWORD steps) {
    SetNewDocumentValues(s);
    s.m_strAxiom = "FX";
    s.m_strNewF = "F";
    s.m_strNewX = "X+YF+";
    s.m_strNewY = "-FX-Y";
    s.m_nTurnMul = 1;
    s.m_nTurnDev = 2;
    s.m_nSteps = steps;
    s.m_nImageWidth = 1024;
    s.m_nImageHeight = 1024;
}
