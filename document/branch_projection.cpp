#include "document/branch_projection.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "document/build_picture.h"
#include "document/image_lines.h"
#include "document/scene_viewpoint.h"
#include "engine/line_target.h"
#include "imageserver/interfaces/i_image.h"
#include "platform/com_scope.h"

namespace {

constexpr double kTubeSide = 0.02;  // of the scene's cross-section at width 1
// The least width of a line, in pixels, so that a far, thin branch still shows as a hairline: one
// pixel of the square pen, or an antialiased line whose ink across it comes to about one pixel (one
// of width 1 lays less than half of that).
constexpr double kLeastPlainWidth = 1.0;
constexpr double kLeastAntialiasedWidth = 1.5;

}  // namespace

CBranchProjection::CBranchProjection(const Box3& box, SIZE size, bool antialiased, CLineTarget& target)
    : m_eye(SceneViewpointOf(box)),
      m_focal(std::min(size.cx, size.cy) / 2.0 / std::tan(kSceneFieldOfView / 2)),
      m_centre{size.cx / 2.0, size.cy / 2.0},
      m_antialiased(antialiased),
      m_target(target),
      m_widest(2.0 * (std::abs(static_cast<double>(size.cx)) + std::abs(static_cast<double>(size.cy)))) {}

Vec2 CBranchProjection::Project(const Vec3& p, double depth) const {
    const double scale = m_focal / depth;
    return {m_centre.x + (p.x - m_eye.x) * scale, m_centre.y - (p.y - m_eye.y) * scale};
}

void CBranchProjection::Branch(const Vec3& from, const Vec3& to, double width) {
    if (width == 0.0)
        return;  // no tube: the mesh has none either
    Vec3 a = from, b = to;
    double da = m_eye.z - a.z, db = m_eye.z - b.z;  // depths along the view
    // The part behind the near plane is cut off.
    if (da < kSceneNearDistance && db < kSceneNearDistance)
        return;
    if (da < kSceneNearDistance || db < kSceneNearDistance) {
        const double t = (da - kSceneNearDistance) / (da - db);  // from a towards b, where the plane is
        const Vec3 cut = a + t * (b - a);
        (da < kSceneNearDistance ? a : b) = cut;
        (da < kSceneNearDistance ? da : db) = kSceneNearDistance;
    }
    const double across = kTubeSide * std::fabs(width) * m_focal / ((da + db) / 2);
    const double least = m_antialiased ? kLeastAntialiasedWidth : kLeastPlainWidth;
    const double pixels = std::min(std::max(across, least), m_widest);
    m_target.Line(Project(a, da), Project(b, db), m_antialiased ? pixels : std::floor(pixels + 0.5));
}

std::int32_t BuildProjectedLines(const CPictureSettings& settings, SIZE size, CLineTarget& target,
                                 CBuildCheckpoint& task) {
    std::optional<CBranchProjection> projection;
    return BuildBranches(settings, task, [&](const Box3& box) {
        projection.emplace(box, size, settings.m_bAntialias == 1, target);
        return &*projection;
    });
}

std::int32_t BuildProjectedPicture(const CPictureSettings& settings, IImage* image, CBuildCheckpoint& task) {
    const CComScope com;  // the building thread uses the component runtime
    SIZE size{};
    if (image == nullptr || !com.Initialised() || FAILED(image->GetSize(&size)))
        return kBuildFailed;
    CImageLines lines(image, settings.m_crLine, settings.m_bAntialias == 1);
    return BuildProjectedLines(settings, size, lines, task);
}
