// The plane turtle: a position and a unit heading, y up, one unit per step.
#pragma once

#include <vector>

#include "engine/geometry2.h"

enum class PlaneCommand {
    kLine,     // F: moved, and the move is a line
    kMove,     // B: moved without a line
    kTurn,     // +, -, X, Y: the position stays
    kInvalid,  // outside the vocabulary
};

// The states saved at the open brackets live outside the turtle, so the turtle's own address never
// leaves the walk and its position and heading can stay in registers across the build's checkpoints.
class CPlaneTurtle {
  public:
    struct State {
        Vec2 position;
        Vec2 heading;
    };
    using SavedStates = std::vector<State>;

    CPlaneTurtle(Vec2 position, Vec2 heading, double turnCos, double turnSin, SavedStates& saved)
        : m_position(position), m_heading(heading), m_cos(turnCos), m_sin(turnSin), m_saved(saved) {}

    // One command other than a bracket. `+` turns clockwise by the turn angle, `-` counter-clockwise.
    PlaneCommand Step(char c) {
        const Vec2 h = m_heading;
        switch (c) {
            case 'F':
                m_position += h;
                return PlaneCommand::kLine;
            case 'B':
                m_position += h;
                return PlaneCommand::kMove;
            case '+':
                m_heading = {h.x * m_cos + h.y * m_sin, -h.x * m_sin + h.y * m_cos};
                return PlaneCommand::kTurn;
            case '-':
                m_heading = {h.x * m_cos - h.y * m_sin, h.x * m_sin + h.y * m_cos};
                return PlaneCommand::kTurn;
            case 'X':
            case 'Y':
                return PlaneCommand::kTurn;
            default:
                return PlaneCommand::kInvalid;
        }
    }

    void EnterGroup() { m_saved.push_back({m_position, m_heading}); }
    void LeaveGroup() {
        m_position = m_saved.back().position;
        m_heading = m_saved.back().heading;
        m_saved.pop_back();
    }

    const Vec2& Position() const { return m_position; }

  private:
    Vec2 m_position;
    Vec2 m_heading;
    double m_cos;
    double m_sin;
    SavedStates& m_saved;
};
