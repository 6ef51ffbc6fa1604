// The settings of one picture, as the document file and the build see them: the 22 every document
// file holds, and the seed of the choices between alternatives. The document derives from this
// object; the settings table binds each member to its key in the file.
#pragma once

#include <string>

#include "platform/types.h"

struct CPictureSettings {
    LONG m_nImageWidth = 0;           // "Image Width", pixels
    LONG m_nImageHeight = 0;          // "Image Height", pixels
    double m_dLineWidth = 0.0;        // "Line Width", pixels
    COLORREF m_crBackground = 0;      // "Backgr Color", 0x00BBGGRR
    COLORREF m_crLine = 0;            // "Line Color", 0x00BBGGRR; also the colour of VRML branches
    BOOL m_bWidthByBranches = FALSE;  // "WidthRequr": lines get thinner with every bracket level
    double m_dBranches = 0.0;         // "Branches": divisor base of that thinning
    BOOL m_bGzip = FALSE;             // "GZ": the scene file is gzip-compressed
    BOOL m_bAntialias = FALSE;        // "Antialiasing"
    std::string m_strAxiom;           // "axiom"
    std::string m_strNewF;            // "newf": production of F
    std::string m_strNewX;            // "newx"
    std::string m_strNewY;            // "newy"
    std::string m_strNewB;            // "newb"
    LONG m_nAngleMul = 0;             // "angle Mul": start angle = pi * Mul / Dev
    DWORD m_nAngleDev = 0;            // "angle Dev"
    LONG m_nTurnMul = 0;              // "turn Mul": turn angle of + and -
    DWORD m_nTurnDev = 0;             // "turn Dev"
    BOOL m_bVrml = FALSE;             // "VRML": write a scene instead of drawing the raster picture
    LONG m_nBendMul = 0;              // "bend Mul": bend angle of < and >, scenes only
    DWORD m_nBendDev = 0;             // "bend Dev"
    DWORD m_nSteps = 0;               // "steps": rewriting generations
    DWORD m_nSeed = 0;                // "Seed": chooses between a production's alternatives

    friend bool operator==(const CPictureSettings&, const CPictureSettings&) = default;
};
