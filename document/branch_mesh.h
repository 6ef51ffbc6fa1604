// A scene's branches as one triangle mesh: every branch the square tube the scene's branch prototype
// extrudes along it, with its two end caps, so that each tube is closed. One unit is one turtle step,
// in the scene's own axes (x and y the plane of the raster pictures, y up, z towards the viewer).
//
// The prototype's cross-section is the square of side 0.02 in the x-z plane of the spine, scaled by
// the record's width; the spine's y axis runs from the branch's start to its end, and its x and z
// axes are the world's turned by the least rotation that takes +y onto that direction, as a VRML 2.0
// browser places a straight spine (a branch straight down takes the half turn about x). A negative
// width scales the square by minus its size on both axes: a half turn of the same square, so the
// tube is the same. A branch of width 0 has no volume and is left out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/branch_target.h"

struct Vec3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A box of the corners received, exactly as stored; empty (min above max) before the first.
struct Box3f {
    Vec3f min{1.0f, 1.0f, 1.0f};
    Vec3f max{-1.0f, -1.0f, -1.0f};
};

// One tube: the corners of the cross-section at the branch's start (0 to 3) and at its end (4 to 7),
// each square in the order of the prototype's cross-section, (+x +z), (+x -z), (-x -z), (-x +z); and
// the spine's unit axes, from which the faces' outward normals are made.
struct CTube {
    std::array<Vec3f, 8> corners;
    Vec3f x;      // the spine's x axis
    Vec3f along;  // its y axis: from the start to the end
    Vec3f z;      // its z axis
};

// The six faces of a tube, each four corners counter-clockwise seen from outside (a quad whose two
// triangles are (0, 1, 2) and (0, 2, 3)), and its outward normal as a sign and an axis of the tube.
enum class TubeAxis : std::uint8_t { X, Along, Z };
struct CTubeFace {
    std::array<std::uint8_t, 4> corners;
    float sign;
    TubeAxis axis;
};
inline constexpr std::array<CTubeFace, 6> kTubeFaces{{
    {{0, 1, 5, 4}, 1.0f, TubeAxis::X},
    {{1, 2, 6, 5}, -1.0f, TubeAxis::Z},
    {{2, 3, 7, 6}, -1.0f, TubeAxis::X},
    {{3, 0, 4, 7}, 1.0f, TubeAxis::Z},
    {{3, 2, 1, 0}, -1.0f, TubeAxis::Along},  // the start cap
    {{4, 5, 6, 7}, 1.0f, TubeAxis::Along},   // the end cap
}};
inline constexpr std::size_t kTubeCorners = 8;
inline constexpr std::size_t kTubeTriangles = 2 * kTubeFaces.size();
// The corners of each face apart, as a mesh whose vertices carry the face's normal has them.
inline constexpr std::size_t kTubeFaceVertices = 4 * kTubeFaces.size();

// The outward normal of a face of the tube.
inline Vec3f FaceNormal(const CTube& tube, const CTubeFace& face) {
    const Vec3f& axis = face.axis == TubeAxis::X ? tube.x : face.axis == TubeAxis::Z ? tube.z : tube.along;
    return {face.sign * axis.x, face.sign * axis.y, face.sign * axis.z};
}

class CBranchMesh final : public CBranchTarget {
  public:
    void Branch(const Vec3& from, const Vec3& to, double width) override;

    const std::vector<CTube>& Tubes() const { return m_tubes; }
    // The box of every corner; empty without tubes.
    const Box3f& Bounds() const { return m_bounds; }

  private:
    std::vector<CTube> m_tubes;
    Box3f m_bounds;
};
