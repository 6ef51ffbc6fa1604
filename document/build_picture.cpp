/*
 * Runs one build from a picture's settings on the calling thread. Raster and scene builds share a
 * shape: expand the rule set, measure it in a first pass, then draw in a second pass that needs
 * the measured box. BuildPicture chooses between them by m_bVrml. WalkRaster takes its size and
 * its drawing step from callbacks, so it serves both an image and a plain line target;
 * BuildBranches likewise asks a callback for its target once the box is known. The same task goes
 * through both passes, and a refusal at the start of either fails the build.
 */
#include "document/build_picture.h"

#include <cmath>
#include <optional>

#include "document/branch_projection.h"
#include "document/image_lines.h"
#include "document/scene_viewpoint.h"
#include "document/vrml_scene.h"
#include "engine/branch_record.h"
#include "engine/image_mapping.h"
#include "engine/lsystem_2d.h"
#include "engine/lsystem_3d.h"
#include "imageserver/interfaces/i_image.h"
#include "platform/com_scope.h"

namespace {

// pi * mul / dev; nothing for a zero denominator, which fails the build like an invalid script.
std::optional<double> Angle(LONG mul, DWORD dev) {
    if (dev == 0)
        return std::nullopt;
    // The division is done in double, so sign and fraction survive: mul 1 and dev 6 give about
    // 0.5236, which is 30 degrees, and mul -1 gives the same angle the other way.
    return static_cast<double>(mul) * std::acos(-1.0) / static_cast<double>(dev);
}

struct StartAndTurn {
    double start;
    double turn;
};

// The start and the turn angle; nothing when a denominator is zero.
std::optional<StartAndTurn> StartAndTurnOf(const CPictureSettings& s) {
    const std::optional<double> start = Angle(s.m_nAngleMul, s.m_nAngleDev);
    const std::optional<double> turn = Angle(s.m_nTurnMul, s.m_nTurnDev);
    if (!start || !turn)
        return std::nullopt;
    return StartAndTurn{*start, *turn};
}

// Announces a pass by its length as a negative count: 500 commands are reported as -500, which
// CBuildThread posts at once instead of coalescing. False means the build must stop, so callers
// return before the pass begins.
bool BeginPhase(CBuildCheckpoint& task, std::uint32_t length) {
    return task.Checkpoint(-static_cast<std::int32_t>(length));
}

CLineStyle LineStyleOf(const CPictureSettings& s) {
    // The values are positional and must follow the member order of CLineStyle. Both flags are
    // compared with 1, so any other nonzero setting counts as off.
    return {s.m_dLineWidth, s.m_crLine, s.m_bAntialias == 1, s.m_bWidthByBranches == 1, s.m_dBranches};
}

// The raster build's passes: expand, measure, fit the picture to the size `sizeOf` gives, and hand the
// rule set and the mapping to `draw`, whose result is not examined: what was drawn before a stop
// stays.
template <class SizeOf, class DrawPass>
std::int32_t WalkRaster(const CPictureSettings& s, double start, double turn, CBuildCheckpoint& task,
                        SizeOf sizeOf, DrawPass draw) {
    CLSystem2D lsystem;
    if (!lsystem.Init(s.m_strAxiom, s.m_strNewF, s.m_strNewX, s.m_strNewY, s.m_strNewB, start, turn,
                      s.m_nSteps, s.m_nSeed)) {
        return kBuildFailed;
    }
    if (!BeginPhase(task, lsystem.GetLength()))
        return kBuildFailed;
    Box2 box;
    if (!lsystem.Measure(&box, task))
        return kBuildFailed;
    SIZE size{};
    if (!sizeOf(size))
        return kBuildFailed;
    const CImageMapping mapping = FitToImage(box, size);
    // The second phase announces the same length as the first, because both passes walk the one
    // expansion held in lsystem.
    if (!BeginPhase(task, lsystem.GetLength()))
        return kBuildFailed;
    draw(lsystem, mapping);
    return kBuildDone;
}

std::int32_t BuildRaster(const CPictureSettings& s, IImage* image, double start, double turn,
                         CBuildCheckpoint& task) {
    // Checked before the expansion, since the size callback below dereferences the image.
    if (image == nullptr)
        return kBuildFailed;
    return WalkRaster(
        s, start, turn, task, [image](SIZE& size) { return SUCCEEDED(image->GetSize(&size)); },
        [&](CLSystem2D& lsystem, const CImageMapping& mapping) {
            lsystem.Draw(image, task, mapping, LineStyleOf(s));
        });
}

// Every branch to two targets.
class CBranchPair final : public CBranchTarget {
  public:
    CBranchPair(CBranchTarget& first, CBranchTarget& second) : m_first(first), m_second(second) {}
    void Branch(const Vec3& from, const Vec3& to, double width) override {
        m_first.Branch(from, to, width);
        m_second.Branch(from, to, width);
    }

  private:
    // Both targets are borrowed and must outlive the pair.
    CBranchTarget& m_first;
    CBranchTarget& m_second;
};

// The scene file and, into the image when there is one, the branches as its viewpoint sees them.
std::int32_t BuildScene(const CPictureSettings& s, IImage* image, const std::string& pathName,
                        CBuildCheckpoint& task, const ShellOpenFunction& shellOpen, bool* sceneWritten,
                        FileWriteError* sceneError) {
    SIZE size{};
    // Tested before the costly expansion. Without an image the size stays zero and is not used.
    if (pathName.empty() || (image != nullptr && FAILED(image->GetSize(&size))))
        return kBuildFailed;
    std::string scene;
    WriteSceneHead(scene, s.m_crLine);
    CBranchRecordWriter records(scene);
    // These three optionals live outside the callback because the walk uses them after it has
    // returned. The projection refers to the lines and the pair refers to the projection, so this
    // declaration order also destroys them safely, last one first.
    std::optional<CImageLines> lines;
    if (image != nullptr)
        lines.emplace(image, s.m_crLine, s.m_bAntialias == 1);
    std::optional<CBranchProjection> projection;
    std::optional<CBranchPair> both;
    const std::int32_t result = BuildBranches(s, task, [&](const Box3& box) -> CBranchTarget* {
        const Vec3 viewpoint = SceneViewpointOf(box);
        // The viewpoint depends on the measured box, so it can only be written here, after the
        // head and before the first branch is walked.
        WriteSceneViewpoint(scene, viewpoint.x, viewpoint.y, viewpoint.z);
        if (!lines)
            return &records;
        projection.emplace(box, size, s.m_bAntialias == 1, *lines);
        return &both.emplace(records, *projection);
    });
    // The scene text is still only in memory, so a failed or stopped walk writes no file, though
    // branches already drawn stay in the image.
    if (result != kBuildDone)
        return kBuildFailed;
    const std::string fileName = SceneFileName(pathName);
    const bool written = WriteSceneFile(fileName, scene, s.m_bGzip != 0, sceneError);
    if (sceneWritten != nullptr)
        *sceneWritten = written;
    // The viewer is opened only for a file that was written. A failed write still ends in
    // kBuildDone, so callers learn of it through sceneWritten and sceneError.
    if (written)
        shellOpen(fileName);
    return kBuildDone;
}

}  // namespace

std::int32_t BuildPicture(const CPictureSettings& settings, IImage* image, const std::string& pathName,
                          CBuildCheckpoint& task, const ShellOpenFunction& shellOpen, bool* sceneWritten,
                          FileWriteError* sceneError) {
    // Cleared first, so that every early failure reports an unwritten scene.
    if (sceneWritten != nullptr)
        *sceneWritten = false;
    const CComScope com;  // the building thread uses the component runtime
    if (!com.Initialised())
        return kBuildFailed;
    const std::optional<StartAndTurn> angles = StartAndTurnOf(settings);
    if (!angles)
        return kBuildFailed;
    if (settings.m_bVrml == 0)
        return BuildRaster(settings, image, angles->start, angles->turn, task);
    // The angles are not passed on: BuildBranches works them out itself, together with the bend,
    // whose zero denominator fails scene builds but not raster ones.
    return BuildScene(settings, image, pathName, task, shellOpen, sceneWritten, sceneError);
}

bool DrawsInTwoColours(const CPictureSettings& settings) {
    return !LineStyleOf(settings).antialiased;
}

std::int32_t BuildBranches(const CPictureSettings& s, CBuildCheckpoint& task,
                           const BranchTargetFor& targetFor) {
    const std::optional<StartAndTurn> angles = StartAndTurnOf(s);
    const std::optional<double> bend = Angle(s.m_nBendMul, s.m_nBendDev);
    if (!angles || !bend)
        return kBuildFailed;
    CLSystem3D lsystem;
    if (!lsystem.Init(s.m_strAxiom, s.m_strNewF, s.m_strNewX, s.m_strNewY, s.m_strNewB, angles->start,
                      angles->turn, *bend, s.m_nSteps, s.m_nSeed)) {
        return kBuildFailed;
    }
    if (!BeginPhase(task, lsystem.GetLength()))
        return kBuildFailed;
    Box3 box;
    if (!lsystem.Measure(&box, task))
        return kBuildFailed;
    CBranchTarget* const target = targetFor(box);
    // A null target is caught before the second phase is announced.
    if (target == nullptr || !BeginPhase(task, lsystem.GetLength()))
        return kBuildFailed;
    const CBranchStyle style{s.m_dLineWidth, s.m_crLine, s.m_bWidthByBranches == 1, s.m_dBranches};
    // Unlike WalkRaster, which ignores how its drawing ended, a walk that returns false fails the
    // build.
    return lsystem.WalkBranches(*target, task, style) ? kBuildDone : kBuildFailed;
}

std::int32_t BuildPictureLines(const CPictureSettings& settings, SIZE size, CLineTarget& target,
                               CBuildCheckpoint& task) {
    const std::optional<StartAndTurn> angles = StartAndTurnOf(settings);
    if (!angles)
        return kBuildFailed;
    const CLineStyle style = LineStyleOf(settings);
    return WalkRaster(
        settings, angles->start, angles->turn, task,
        [size](SIZE& fitted) {
            // The caller's size is taken as it is, so this step cannot fail.
            fitted = size;
            return true;
        },
        [&](CLSystem2D& lsystem, const CImageMapping& mapping) {
            lsystem.Draw(target, task, mapping, style);
        });
}
