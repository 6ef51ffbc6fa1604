// Where the scene's viewer stands: the one viewpoint a scene file places, which the mesh's camera and
// the projected picture share.
#pragma once

#include "engine/geometry3.h"

// The viewpoint's lens as a VRML 2.0 browser takes a viewpoint that sets neither: a field of view of
// pi / 4 across the smaller side of the window, and the near plane at half the default avatar size.
inline constexpr double kSceneFieldOfView = 0.7853981633974483;
inline constexpr double kSceneNearDistance = 0.125;

// The centre of the measured box plus (0, 0, 2 x size), size the larger of the box's x and y extents:
// the viewer looks along minus z, y up, at the middle of the tree from twice its larger side.
Vec3 SceneViewpointOf(const Box3& box);
