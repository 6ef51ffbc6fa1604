// The spatial rule set: expansion (CLSystemRules), the measuring branch turtle and the writing one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/build_checkpoint.h"
#include "engine/geometry3.h"
#include "engine/lsystem_rules.h"
#include "platform/types.h"

struct CSpaceAngles;
class CBranchTarget;

// What the writing pass puts into every branch record.
struct CBranchStyle {
    double width = 1.0;
    COLORREF colour = 0;
    bool thinning = false;  // thinner with every bracket level
    double branches = 1.0;  // the base of that thinning
};

class CLSystem3D : public CLSystemRules {
  public:
    // Expands the axiom `steps` times, choosing between alternatives by `seed`. False when the
    // expansion reached kMaxExpanded, when steps exceeds kMaxGenerations, when a production's
    // alternatives do not read, or when an angle is not a finite number.
    bool Init(std::string_view axiom, std::string_view newF, std::string_view newX, std::string_view newY,
              std::string_view newB, double startAngle, double turnAngle, double bendAngle,
              std::uint32_t steps, std::uint32_t seed = 0);

    // Walks the command string from the origin and fills the box with the origin and the end of every
    // F and B move. False for a null box, a character outside the vocabulary, a `[` without its `]`,
    // or a stop asked by the task.
    bool Measure(Box3* box, CBuildCheckpoint& task);
    bool MeasureWalk(Box3* box, CBuildCheckpoint& task, Vec3 position, Affine3 frame, std::string_view text);

    // Appends one branch record per F move to `out`; false on the same conditions as Measure. The
    // records written before a failure stay.
    bool WriteBranches(std::string& out, CBuildCheckpoint& task, double width, COLORREF colour, bool thinning,
                       double branches);
    bool WriteWalk(std::string& out, CBuildCheckpoint& task, Vec3 position, Affine3 frame,
                   std::string_view text, const CBranchStyle& style);

    // The writing pass with every branch handed to `target` instead of a record: the same branches,
    // widths, counts and failures.
    bool WalkBranches(CBranchTarget& target, CBuildCheckpoint& task, const CBranchStyle& style);

    // The world axes turned about z by the start angle a: heading (cos a, sin a, 0).
    Affine3 StartFrame() const;

  private:
    // The turn and bend angles as the branch turtles take them.
    CSpaceAngles Angles() const;

    double m_dBendSin = 0.0;
    double m_dBendCos = 1.0;
};
