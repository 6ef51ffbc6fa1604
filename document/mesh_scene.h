// What a mesh file holds of a 3-D document: its branches as tubes, the scene's viewpoint and the
// branches' colour.
#pragma once

#include "document/branch_mesh.h"
#include "engine/geometry3.h"
#include "platform/types.h"

struct CMeshScene {
    const CBranchMesh& mesh;
    Vec3 viewpoint;  // SceneViewpointOf the measured scene
    COLORREF colour;
};
