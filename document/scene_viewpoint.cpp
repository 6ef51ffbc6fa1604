/*
 * Places the viewer: a box from (0, 0, 0) to (4, 6, 2) gives (2, 3, 13).
 */
#include "document/scene_viewpoint.h"

#include <algorithm>

Vec3 SceneViewpointOf(const Box3& box) {
    const double size = std::max(box.max.x - box.min.x, box.max.y - box.min.y);
    return {(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2 + 2 * size};
}
