#include "engine/lsystem_3d.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/branch_record.h"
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
    CSpaceMeasurer(const CSpaceMeasurer&) = delete;
    CSpaceMeasurer& operator=(const CSpaceMeasurer&) = delete;

    std::size_t Plan(std::string_view text, std::size_t from, std::size_t) {
        SpaceCommand command;
        const std::size_t planned = PlanOne(text, from, command);
        if (command == SpaceCommand::kBranch || command == SpaceCommand::kMove)
            m_box.Add(m_state.position);
        return planned;
    }
    void Commit(std::size_t) {}

  private:
    Box3& m_target;
    Box3 m_box;
};

class CBranchWriter : public CSpaceTurtle {
  public:
    CBranchWriter(std::string& out, const CBranchStyle& style, Vec3 position, const Affine3& frame,
                  const CSpaceAngles& angles, SavedStates& saved, std::int32_t& depth)
        : CSpaceTurtle(position, frame, angles, saved),
          m_out(out),
          m_widths(style.width, style.branches, style.thinning),
          m_depth(depth) {}

    std::size_t Plan(std::string_view text, std::size_t from, std::size_t) {
        m_start = m_state.position;
        SpaceCommand command;
        const std::size_t planned = PlanOne(text, from, command);
        m_branch = command == SpaceCommand::kBranch;
        return planned;
    }
    // A record mostly starts where the previous one ended, at the same width: those numbers are
    // formatted once (the same text WriteBranch gives). A width that is not a finite number (a
    // "Branches" of 0 or below thins to one) would make the scene unreadable: that branch is left out,
    // as the image leaves out such a line.
    void Commit(std::size_t) {
        if (!m_branch)
            return;
        const double width = m_widths.At(m_depth);
        if (!std::isfinite(width))
            return;
        if (!m_endValid || !SameBits(m_start, m_end)) {
            m_startText.SetPoint(m_start);
        } else {
            m_startText = m_endText;
        }
        m_end = m_state.position;
        m_endText.SetPoint(m_end);
        m_endValid = true;
        if (!m_widthValid || std::bit_cast<std::uint64_t>(width) != std::bit_cast<std::uint64_t>(m_width)) {
            m_width = width;
            m_widthText.SetWidth(width);
            m_widthValid = true;
        }
        AppendBranchRecord(m_out, m_startText, m_endText, m_widthText);
    }

    void EnterGroup() {
        ++m_depth;
        CSpaceTurtle::EnterGroup();
    }
    void LeaveGroup() {
        CSpaceTurtle::LeaveGroup();
        --m_depth;
    }

  private:
    std::string& m_out;
    CBranchWidths m_widths;
    std::int32_t& m_depth;
    static bool SameBits(const Vec3& a, const Vec3& b) {
        return std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x) &&
               std::bit_cast<std::uint64_t>(a.y) == std::bit_cast<std::uint64_t>(b.y) &&
               std::bit_cast<std::uint64_t>(a.z) == std::bit_cast<std::uint64_t>(b.z);
    }

    Vec3 m_start;
    bool m_branch = false;
    Vec3 m_end;
    bool m_endValid = false;
    double m_width = 0.0;
    bool m_widthValid = false;
    CSceneNumbers m_startText;
    CSceneNumbers m_endText;
    CSceneNumbers m_widthText;
};

}  // namespace

bool CLSystem3D::Init(std::string_view axiom, std::string_view newF, std::string_view newX,
                      std::string_view newY, std::string_view newB, double startAngle, double turnAngle,
                      double bendAngle, std::uint32_t steps, std::uint32_t seed) {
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
    box->min = box->max = Vec3{};
    box->Add(Vec3{});
    return MeasureWalk(box, task, Vec3{}, StartFrame(), m_strCommands);
}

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
    CSpaceTurtle::SavedStates saved;
    CBranchWriter turtle(out, style, position, frame, Angles(), saved, m_nDepth);
    return WalkCommands(text, task, m_nCount, turtle);
}
