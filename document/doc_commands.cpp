// The commands that act on the picture. Every command that changes a setting changes it, marks the
// document modified and rebuilds; the new build breaks the running one, which draws from its own copy
// of the settings.
#include "document/doc_commands.h"

#include <cmath>
#include <limits>

#include "document/doc_clipboard.h"
#include "document/doc_frame.h"
#include "document/doc_resources.h"
#include "document/tendril_doc.h"
#include "document/variation_seed.h"
#include "imageserver/interfaces/i_image.h"
#include "support/paths.h"

namespace {

// Limits the More Steps command alone: 98 goes to 99 and 99 stays. A document that already holds a
// larger count keeps it.
constexpr DWORD kMaxStepsByCommand = 99;
// The turn commands work in whole units of pi/24 (7.5 degrees).
const double kTurnUnit = std::acos(-1.0) * 0.041666666666666664;

// The start angle in whole units of pi/24, nearest unit. An angle that is not a finite number (a zero
// denominator from a file) counts as 0, and the result stays where one more unit cannot overflow.
std::int32_t StartAngleUnits(std::int32_t mul, DWORD dev) {
    // The product is already floating point when the unsigned divisor comes in, so a negative mul
    // keeps its sign and a zero dev gives infinity or NaN instead of an integer division by zero.
    const double angle = mul * std::acos(-1.0) / dev;
    // Adding a half before the floor rounds to the nearest unit, ties upward. With mul 1 and dev 5
    // the angle is 36 degrees, 4.8 units, which becomes 5.
    const double units = std::floor(angle / kTurnUnit + 0.5);
    if (!std::isfinite(units))
        return 0;
    constexpr double kLimit = std::numeric_limits<std::int32_t>::max() - 1;
    return static_cast<std::int32_t>(std::fmax(-kLimit, std::fmin(kLimit, units)));
}

}  // namespace

void CTendrilDoc::OnMoreSteps() {
    if (m_nSteps < kMaxStepsByCommand)
        ++m_nSteps;
    SetModifiedFlag();
    OnStartBuild();
}

void CTendrilDoc::OnLessSteps() {
    // At 0 the count stays where it is instead of going below.
    if (m_nSteps >= 1)
        --m_nSteps;
    SetModifiedFlag();
    OnStartBuild();
}

void CTendrilDoc::OnSingleStep() {
    m_nSteps = 0;
    SetModifiedFlag();
    OnStartBuild();
}

void CTendrilDoc::OnNewVariation() {
    m_nSeed = NewVariationSeed(m_nSeed);
    SetModifiedFlag();
    OnStartBuild();
}

// Rewrites the start angle as a fraction over 24, so an angle between two units first moves to the
// nearest one. From 1/5 (36 degrees) a turn of +1 stores 6/24, which is 45 degrees.
void CTendrilDoc::TurnBy(int units) {
    m_nAngleMul = StartAngleUnits(m_nAngleMul, m_nAngleDev) + units;
    m_nAngleDev = 24;
    SetModifiedFlag();
    OnStartBuild();
}

void CTendrilDoc::OnTurnLeft() {
    TurnBy(+1);
}
void CTendrilDoc::OnTurnRight() {
    TurnBy(-1);
}

void CTendrilDoc::OnPauseBuild() {
    if (m_build.IsPaused())
        m_build.Resume();
    else
        m_build.Pause();
}

// The scene's path is the document's own with its extension replaced, so a document without a path
// has none to open.
void CTendrilDoc::OnViewVrml() {
    CString scene = GetPathName();
    if (scene.empty() || !m_shellOpen)
        return;
    m_shellOpen(PathReplaceExtension(scene, ".wrl"));
}

void CTendrilDoc::OnProperties() {
    if (!m_pFrame)
        return;
    // The sheet works on a copy, so leaving it without OK changes nothing in the document.
    CPictureSettings values = *this;
    if (!m_pFrame->EditProperties(values))
        return;
    if (values == static_cast<const CPictureSettings&>(*this))
        return;
    // The running build is broken before the settings and the image are replaced below.
    if (m_build.IsRunning())
        OnBreakBuild();
    // The cast limits the assignment to the settings base; the rest of the document is untouched.
    static_cast<CPictureSettings&>(*this) = values;
    CreateFreshImage();
    SetModifiedFlag();
    OnStartBuild();
}

void CTendrilDoc::ChangeSettings(const CPictureSettings& values) {
    if (values == static_cast<const CPictureSettings&>(*this))
        return;
    // The sizes must be compared before the assignment below, after which they would be equal.
    // When the size is unchanged, an existing image is kept for the new build.
    const bool resized = values.m_nImageWidth != m_nImageWidth || values.m_nImageHeight != m_nImageHeight;
    static_cast<CPictureSettings&>(*this) = values;
    if (resized || !m_pImage)
        CreateFreshImage();
    SetModifiedFlag();
    OnStartBuild();
}

void CTendrilDoc::OnEditCopy() {
    if (!m_pImage || !m_pImage->IsCreated())
        return;
    PIMGINFO packed = nullptr;
    if (SUCCEEDED(m_pImage->GetPackedDib(&packed)) && packed)
        CopyDibToClipboard(&packed->bmiHeader);
}

void CTendrilDoc::OnUpdatePauseBuild(CCmdUI& cmdUI) {
    cmdUI.Enable(m_build.IsRunning());
    cmdUI.SetCheck(m_build.IsPaused() ? 1 : 0);
}

void CTendrilDoc::OnUpdateBreakBuild(CCmdUI& cmdUI) {
    cmdUI.Enable(m_build.IsRunning());
}

void CTendrilDoc::OnUpdateSingleStep(CCmdUI& cmdUI) {
    cmdUI.Enable(m_nSteps != 0);
}

namespace {

struct CommandEntry {
    UINT id;
    void (CTendrilDoc::*handler)();
    void (CTendrilDoc::*update)(CCmdUI&);
};

// Ties each command id to its handler and, where the state can vary, to its update handler; a null
// update means the command is always enabled. Both single-step ids share one handler, but just the
// first has an update.
constexpr CommandEntry kCommands[] = {
    {ID_MORE_STEPS, &CTendrilDoc::OnMoreSteps, nullptr},
    {ID_LESS_STEPS, &CTendrilDoc::OnLessSteps, nullptr},
    {ID_SINGLE_STEP, &CTendrilDoc::OnSingleStep, &CTendrilDoc::OnUpdateSingleStep},
    {ID_SINGLE_STEP_KEY, &CTendrilDoc::OnSingleStep, nullptr},
    {ID_TURN_LEFT, &CTendrilDoc::OnTurnLeft, nullptr},
    {ID_TURN_RIGHT, &CTendrilDoc::OnTurnRight, nullptr},
    {ID_VIEW_VRML, &CTendrilDoc::OnViewVrml, nullptr},
    {ID_START_BUILD, &CTendrilDoc::OnStartBuild, nullptr},
    {ID_PAUSE_BUILD, &CTendrilDoc::OnPauseBuild, &CTendrilDoc::OnUpdatePauseBuild},
    {ID_BREAK_BUILD, &CTendrilDoc::OnBreakBuild, &CTendrilDoc::OnUpdateBreakBuild},
    {ID_PROPERTIES, &CTendrilDoc::OnProperties, nullptr},
    {ID_EDIT_COPY, &CTendrilDoc::OnEditCopy, nullptr},
    {ID_NEW_VARIATION, &CTendrilDoc::OnNewVariation, nullptr},
};

const CommandEntry* FindCommand(UINT id) {
    for (const CommandEntry& entry : kCommands)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

}  // namespace

// Runs the handler without asking the update handler first, so a handler must cope with being
// called while its command is disabled. False means that the id is not in the table.
bool CTendrilDoc::OnCommand(UINT id) {
    const CommandEntry* entry = FindCommand(id);
    if (!entry)
        return false;
    (this->*entry->handler)();
    return true;
}

bool CTendrilDoc::OnUpdateCommand(UINT id, CCmdUI& cmdUI) {
    const CommandEntry* entry = FindCommand(id);
    if (!entry)
        return false;
    if (entry->update)
        (this->*entry->update)(cmdUI);
    else
        cmdUI.Enable(true);
    return true;
}
