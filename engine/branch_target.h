// What receives the branch turtle's branches: the scene's record text, a mesh, a projection.
#pragma once

#include "engine/geometry3.h"

class CBranchTarget {
  public:
    // One F move, from its start to its end, in the order of the moves, with the width its scene
    // record gets ("Line Width", or its thinned value). Only finite widths arrive: a branch whose
    // width is not a number (a "Branches" of 0 or below thins to one) is left out of every target.
    virtual void Branch(const Vec3& from, const Vec3& to, double width) = 0;

  protected:
    ~CBranchTarget() = default;
};
