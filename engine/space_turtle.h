// The branch turtle: a position and a local frame in space. Seen from positive z, `+` turns
// counter-clockwise about the local z axis; `>` and `<` bend about the local y axis.
#pragma once

#include <vector>

#include "engine/geometry3.h"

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

// As the plane turtle, the states saved at open brackets live outside the turtle.
class CSpaceTurtle {
  public:
    struct State {
        Vec3 position;
        Affine3 frame;
    };
    using SavedStates = std::vector<State>;

    CSpaceTurtle(Vec3 position, const Affine3& frame, const CSpaceAngles& angles, SavedStates& saved)
        : m_position(position), m_frame(frame), m_angles(angles), m_saved(saved) {}

    // One command other than a bracket.
    SpaceCommand Step(char c) {
        switch (c) {
            case 'F':
                m_position += m_frame.x;
                return SpaceCommand::kBranch;
            case 'B':
                m_position += m_frame.x;
                return SpaceCommand::kMove;
            case '+':
                m_frame.RotateXY(m_angles.turnCos, m_angles.turnSin);
                return SpaceCommand::kTurn;
            case '-':
                m_frame.RotateXY(m_angles.turnCos, -m_angles.turnSin);
                return SpaceCommand::kTurn;
            case '>':
                m_frame.RotateXZ(m_angles.bendCos, m_angles.bendSin);
                return SpaceCommand::kTurn;
            case '<':
                m_frame.RotateXZ(m_angles.bendCos, -m_angles.bendSin);
                return SpaceCommand::kTurn;
            case 'X':
            case 'Y':
                return SpaceCommand::kTurn;
            default:
                return SpaceCommand::kInvalid;
        }
    }

    void EnterGroup() { m_saved.push_back({m_position, m_frame}); }
    void LeaveGroup() {
        m_position = m_saved.back().position;
        m_frame = m_saved.back().frame;
        m_saved.pop_back();
    }

    const Vec3& Position() const { return m_position; }

  private:
    Vec3 m_position;
    Affine3 m_frame;
    CSpaceAngles m_angles;
    SavedStates& m_saved;
};
