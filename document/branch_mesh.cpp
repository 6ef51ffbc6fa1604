#include "document/branch_mesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Half the side of the prototype's cross-section at width 1.
constexpr double kHalfSide = 0.01;

Vec3f ToFloat(const Vec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

void AddToBox(Box3f& box, const Vec3f& p) {
    const auto add = [](float& lo, float& hi, float v) {
        if (lo > hi) {
            lo = hi = v;
            return;
        }
        lo = std::min(lo, v);  // the corners are finite
        hi = std::max(hi, v);
    };
    add(box.min.x, box.max.x, p.x);
    add(box.min.y, box.max.y, p.y);
    add(box.min.z, box.max.z, p.z);
}

// The world's x and z axes turned by the least rotation that takes +y onto the unit vector d:
// R = c I + [k]x + k k^T / (1 + c) with k = y x d = (dz, 0, -dx) and c = dy. For d below the plane,
// 1 / (1 + c) is taken as (1 - dy) / (dx^2 + dz^2), its value on the unit sphere, which stays exact
// as d nears -y, where 1 + dy alone loses its digits. Straight down there is no least rotation: the
// half turn about x, the limit along the y-z plane, is taken.
void SpineAxes(const Vec3& d, Vec3& x, Vec3& z) {
    const double across = d.x * d.x + d.z * d.z;
    if (d.y < 0 && across == 0.0) {
        x = {1.0, 0.0, 0.0};
        z = {0.0, 0.0, -1.0};
        return;
    }
    const double q = d.y >= 0 ? 1.0 / (1.0 + d.y) : (1.0 - d.y) / across;
    x = {d.y + d.z * d.z * q, -d.x, -d.x * d.z * q};
    z = {-d.x * d.z * q, -d.z, d.y + d.x * d.x * q};
}

}  // namespace

void CBranchMesh::Branch(const Vec3& from, const Vec3& to, double width) {
    const Vec3 step = to - from;
    const double length = std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
    const double half = std::fabs(width) * kHalfSide;
    if (!(half > 0.0) || !(length > 0.0) || !std::isfinite(length) || !std::isfinite(half))
        return;
    const Vec3 along = (1.0 / length) * step;
    Vec3 x, z;
    SpineAxes(along, x, z);
    const Vec3 px = half * x, pz = half * z;
    // The cross-section's order: (+x +z), (+x -z), (-x -z), (-x +z).
    const Vec3 offsets[4] = {px + pz, px - pz, Vec3{} - px - pz, pz - px};
    CTube tube;
    for (int k = 0; k < 4; ++k) {
        tube.corners[k] = ToFloat(from + offsets[k]);
        tube.corners[k + 4] = ToFloat(to + offsets[k]);
    }
    tube.x = ToFloat(x);
    tube.along = ToFloat(along);
    tube.z = ToFloat(z);
    for (const Vec3f& corner : tube.corners) AddToBox(m_bounds, corner);
    m_tubes.push_back(tube);
}
