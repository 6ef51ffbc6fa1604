// The two passes that thin a traced outline: corner points between a horizontal and a vertical unit
// step are removed, then straight runs are collapsed to their end points.
#pragma once

#include <vector>

#include "platform/types.h"

// Goes through the triples (A, B, C) from the start of the list up to the one ending with the last
// point (no wrap-around) and drops B where |A.x - B.x| = 1 and |B.y - C.y| = 1, or |B.x - C.x| = 1
// and |A.y - B.y| = 1; after a drop the next triple is (A, C, next).
void RemoveContourCorners(std::vector<POINT>& points);

// Where P1 - P0 equals P2 - P1, extends the run while each next step equals P1 - P0 and keeps only
// P0 and the run's last point, then goes on from P0 with that point as P1; else moves on by one.
void CollapseContourRuns(std::vector<POINT>& points);
