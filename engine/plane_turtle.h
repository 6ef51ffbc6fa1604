// The plane turtle: a position and a unit heading, y up, one unit per step.
#pragma once

#include <vector>

#include "engine/geometry2.h"

enum class PlaneCommand {
    kLine,     // F: moved, and the move is a line
    kMove,     // B: moved without a line
    kTurn,     // +, -, X, Y: the position stays
    kInvalid,  // outside the vocabulary; brackets included, the walk handles them
};

// One command other than a bracket. `+` turns the heading clockwise by the turn angle, `-`
// counter-clockwise.
inline PlaneCommand PlaneStep(char c, Vec2& position, Vec2& heading, double turnCos, double turnSin) {
    const Vec2 h = heading;
    switch (c) {
        case 'F':
            position += h;
            return PlaneCommand::kLine;
        case 'B':
            position += h;
            return PlaneCommand::kMove;
        case '+':
            heading = {h.x * turnCos + h.y * turnSin, -h.x * turnSin + h.y * turnCos};
            return PlaneCommand::kTurn;
        case '-':
            heading = {h.x * turnCos - h.y * turnSin, h.x * turnSin + h.y * turnCos};
            return PlaneCommand::kTurn;
        case 'X':
        case 'Y':
            return PlaneCommand::kTurn;
        default:
            return PlaneCommand::kInvalid;
    }
}

// The state a turtle pass carries, and the states saved at its open brackets. The saved states live
// outside the turtle, so the turtle's own address never leaves the walk.
class CPlaneTurtle {
  public:
    struct State {
        Vec2 position;
        Vec2 heading;
    };
    using SavedStates = std::vector<State>;

    CPlaneTurtle(Vec2 position, Vec2 heading, double turnCos, double turnSin, SavedStates& saved)
        : m_state{position, heading}, m_cos(turnCos), m_sin(turnSin), m_saved(saved) {}

    void EnterGroup() {
        // A copy, so that no reference into the turtle reaches the vector's out-of-line growth.
        const State copy = m_state;
        m_saved.push_back(copy);
    }
    void LeaveGroup() {
        m_state = m_saved.back();
        m_saved.pop_back();
    }

  protected:
    State m_state;
    const double m_cos;
    const double m_sin;

  private:
    SavedStates& m_saved;
};
