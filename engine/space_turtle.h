// The branch turtle: a position and a local frame in space. Seen from positive z, `+` turns
// counter-clockwise about the local z axis; `>` and `<` bend about the local y axis.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/geometry3.h"
#include "engine/turtle_groups.h"

enum class SpaceCommand {
    kBranch,   // F: moved, and the move is a branch
    kMove,     // B: moved without a branch
    kTurn,     // +, -, >, <, X, Y: the position stays
    kInvalid,  // outside the vocabulary
};

struct CSpaceAngles {
    double turnCos;
    double turnSin;
    double bendCos;
    double bendSin;
};

// One command other than a bracket.
inline SpaceCommand SpaceStep(char c, Vec3& position, Affine3& frame, const CSpaceAngles& angles) {
    switch (c) {
        case 'F':
            position += frame.x;
            return SpaceCommand::kBranch;
        case 'B':
            position += frame.x;
            return SpaceCommand::kMove;
        case '+':
            frame.RotateXY(angles.turnCos, angles.turnSin);
            return SpaceCommand::kTurn;
        case '-':
            frame.RotateXY(angles.turnCos, -angles.turnSin);
            return SpaceCommand::kTurn;
        case '>':
            frame.RotateXZ(angles.bendCos, angles.bendSin);
            return SpaceCommand::kTurn;
        case '<':
            frame.RotateXZ(angles.bendCos, -angles.bendSin);
            return SpaceCommand::kTurn;
        case 'X':
        case 'Y':
            return SpaceCommand::kTurn;
        default:
            return SpaceCommand::kInvalid;
    }
}

struct CSpaceState {
    Vec3 position;
    Affine3 frame;
};

// The branch turtle's state and its groups. Its passes act on one command per plan: the records
// they write cost far more than the walk.
class CSpaceTurtle : public CTurtleGroups<CSpaceState> {
  public:
    static constexpr std::size_t kPlanAhead = 1;
    using State = CSpaceState;

    CSpaceTurtle(Vec3 position, const Affine3& frame, const CSpaceAngles& angles, SavedStates& saved)
        : CTurtleGroups({position, frame}, saved), m_angles(angles) {}

    void StopAfter(std::size_t) {}

  protected:
    // The command at `from`, when it is in the vocabulary: 1, else 0.
    std::size_t PlanOne(std::string_view text, std::size_t from, SpaceCommand& command) {
        command = SpaceStep(text[from], m_state.position, m_state.frame, m_angles);
        return command == SpaceCommand::kInvalid ? 0 : 1;
    }

  private:
    CSpaceAngles m_angles;
};
