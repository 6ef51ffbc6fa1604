/*
 * Expands a spatial rule set and walks the resulting command string with one of two turtles: one
 * grows a bounding box, the other hands branches to a target. Init has to succeed first, since it
 * fills the command string and the sines and cosines that both walks read. Either turtle is driven
 * by WalkCommands, which plans a command and then commits it. Count and depth live in the rule
 * set, so the entry points that start at the origin reset them, while MeasureWalk and WriteWalk
 * carry on from their current values.
 */
#include "engine/lsystem_3d.h"

#include <cmath>
#include <cstdint>

#include "engine/branch_record.h"
#include "engine/branch_target.h"
#include "engine/branch_width.h"
#include "engine/command_walk.h"
#include "engine/space_turtle.h"

namespace {

// The box grows in a copy of its own, stored back however the walk ends.
class CSpaceMeasurer : public CSpaceTurtle {
  public:
    CSpaceMeasurer(Box3& box, Vec3 position, const Affine3& frame, const CSpaceAngles& angles,
                   SavedStates& saved)
        : CSpaceTurtle(position, frame, angles, saved), m_target(box), m_box(box) {}
    ~CSpaceMeasurer() { m_target = m_box; }
    // A copy would store its own box into the same target when destroyed, overwriting the result.
    CSpaceMeasurer(const CSpaceMeasurer&) = delete;
    CSpaceMeasurer& operator=(const CSpaceMeasurer&) = delete;

    std::size_t Plan(std::string_view text, std::size_t from, std::size_t) {
        SpaceCommand command;
        const std::size_t planned = PlanOne(text, from, command);
        // The position is already the end of the move here, so the box grows while planning and
        // Commit has nothing left to do.
        if (command == SpaceCommand::kBranch || command == SpaceCommand::kMove)
            m_box.Add(m_state.position);
        return planned;
    }
    void Commit(std::size_t) {}

  private:
    Box3& m_target;
    Box3 m_box;
};

// The writing pass: every F move with a finite width goes to the target.
class CBranchWalker : public CSpaceTurtle {
  public:
    CBranchWalker(CBranchTarget& target, const CBranchStyle& style, Vec3 position, const Affine3& frame,
                  const CSpaceAngles& angles, SavedStates& saved, std::int32_t& depth)
        : CSpaceTurtle(position, frame, angles, saved),
          m_target(target),
          m_widths(style.width, style.branches, style.thinning),
          m_depth(depth) {}

    std::size_t Plan(std::string_view text, std::size_t from, std::size_t) {
        // Taken before PlanOne moves the turtle; Commit needs it as the near end of the branch.
        m_start = m_state.position;
        SpaceCommand command;
        const std::size_t planned = PlanOne(text, from, command);
        m_branch = command == SpaceCommand::kBranch;
        return planned;
    }
    void Commit(std::size_t) {
        if (!m_branch)
            return;
        const double width = m_widths.At(m_depth);
        // A width that is not finite drops only this branch; the walk goes on.
        if (std::isfinite(width))
            m_target.Branch(m_start, m_state.position, width);
    }

    // The depth selects the width, so F[F]F entered at depth 0 asks for the widths of depths 0, 1
    // and 0.
    void EnterGroup() {
        ++m_depth;
        CSpaceTurtle::EnterGroup();
    }
    void LeaveGroup() {
        CSpaceTurtle::LeaveGroup();
        --m_depth;
    }

  private:
    CBranchTarget& m_target;
    CBranchWidths m_widths;
    std::int32_t& m_depth;
    Vec3 m_start;
    bool m_branch = false;
};

}  // namespace

bool CLSystem3D::Init(std::string_view axiom, std::string_view newF, std::string_view newX,
                      std::string_view newY, std::string_view newB, double startAngle, double turnAngle,
                      double bendAngle, std::uint32_t steps, std::uint32_t seed) {
    // Clearing the commands keeps a later walk from using the previous expansion with rejected
    // angles.
    if (!std::isfinite(startAngle) || !std::isfinite(turnAngle) || !std::isfinite(bendAngle)) {
        m_strCommands.clear();
        return false;
    }
    if (!InitRules(axiom, newF, newX, newY, newB, steps, seed))
        return false;
    SetTurnAngles(startAngle, turnAngle);
    m_dBendSin = std::sin(bendAngle);
    m_dBendCos = std::cos(bendAngle);
    return true;
}

// For a = 0 these are the world axes; for a = π/2 the first is (0, 1, 0) and the second (-1, 0,
// 0), up to rounding.
Affine3 CLSystem3D::StartFrame() const {
    const double c = std::cos(m_dStartAngle);
    const double s = std::sin(m_dStartAngle);
    return {{c, s, 0.0}, {-s, c, 0.0}, {0.0, 0.0, 1.0}, {}};
}

CSpaceAngles CLSystem3D::Angles() const {
    return {m_dTurnCos, m_dTurnSin, m_dBendCos, m_dBendSin};
}

bool CLSystem3D::Measure(Box3* box, CBuildCheckpoint& task) {
    if (box == nullptr)
        return false;
    m_nCount = 0;
    // Drops whatever the caller's box held, so a string without moves yields just the origin.
    box->min = box->max = Vec3{};
    box->Add(Vec3{});
    return MeasureWalk(box, task, Vec3{}, StartFrame(), m_strCommands);
}

// Extends the box as passed in and does not add the starting position itself.
bool CLSystem3D::MeasureWalk(Box3* box, CBuildCheckpoint& task, Vec3 position, Affine3 frame,
                             std::string_view text) {
    if (box == nullptr)
        return false;
    CSpaceTurtle::SavedStates saved;
    CSpaceMeasurer turtle(*box, position, frame, Angles(), saved);
    return WalkCommands(text, task, m_nCount, turtle);
}

bool CLSystem3D::WriteBranches(std::string& out, CBuildCheckpoint& task, double width, COLORREF colour,
                               bool thinning, double branches) {
    m_nDepth = 0;
    m_nCount = 0;
    const CBranchStyle style{width, colour, thinning, branches};
    return WriteWalk(out, task, Vec3{}, StartFrame(), m_strCommands, style);
}

bool CLSystem3D::WriteWalk(std::string& out, CBuildCheckpoint& task, Vec3 position, Affine3 frame,
                           std::string_view text, const CBranchStyle& style) {
    CBranchRecordWriter records(out);
    // Declared before the turtle, which refers to it, and so destroyed after it.
    CSpaceTurtle::SavedStates saved;
    CBranchWalker turtle(records, style, position, frame, Angles(), saved, m_nDepth);
    return WalkCommands(text, task, m_nCount, turtle);
}

bool CLSystem3D::WalkBranches(CBranchTarget& target, CBuildCheckpoint& task, const CBranchStyle& style) {
    m_nDepth = 0;
    m_nCount = 0;
    CSpaceTurtle::SavedStates saved;
    CBranchWalker turtle(target, style, Vec3{}, StartFrame(), Angles(), saved, m_nDepth);
    return WalkCommands(m_strCommands, task, m_nCount, turtle);
}
