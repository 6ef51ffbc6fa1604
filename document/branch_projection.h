// A scene's branches as its viewpoint sees them, drawn as lines: the picture of a 3-D document. The
// viewer of the scene file stands at SceneViewpointOf the measured scene and looks along minus z, y
// up, with a VRML browser's lens: kSceneFieldOfView across the picture's smaller side, nothing nearer
// than kSceneNearDistance (a branch that reaches behind it is cut there). Each branch becomes a line
// between its projected ends, as wide as its tube (0.02 x its width, seen side on) looks at the depth
// of the line's middle, and at least a hairline's width.
#pragma once

#include <cstdint>

#include "document/picture_settings.h"
#include "engine/branch_target.h"
#include "engine/build_checkpoint.h"
#include "engine/geometry2.h"
#include "platform/types.h"

class CLineTarget;
struct IImage;

class CBranchProjection final : public CBranchTarget {
  public:
    // Lines for a picture of `size` pixels of the scene measured as `box`, handed to `target` in the
    // order of the branches, with the widths a line target gets in that style: the square pen's whole
    // pixels for plain lines, the exact width for antialiased ones.
    CBranchProjection(const Box3& box, SIZE size, bool antialiased, CLineTarget& target);

    void Branch(const Vec3& from, const Vec3& to, double width) override;

  private:
    Vec2 Project(const Vec3& p, double depth) const;

    Vec3 m_eye;
    double m_focal;  // pixels per unit across at a depth of one unit
    Vec2 m_centre;
    bool m_antialiased;
    CLineTarget& m_target;
    double m_widest;  // pixels: a line wider than the picture's sides together covers it all the same
};

// The picture of a 3-D document's settings at `size`, its lines handed to `target`: the expansion,
// the two passes and the failures of the scene build (BuildBranches), whatever "VRML" says; no scene
// file is written.
std::int32_t BuildProjectedLines(const CPictureSettings& settings, SIZE size, CLineTarget& target,
                                 CBuildCheckpoint& task);

// The same picture drawn into `image`, at its size, in the line colour (antialiased when the settings
// say so), over what the image holds. kBuildFailed also without an image.
std::int32_t BuildProjectedPicture(const CPictureSettings& settings, IImage* image, CBuildCheckpoint& task);
