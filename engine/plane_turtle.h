// The plane turtle: a position and a unit heading, y up, one unit per step.
#pragma once

#include "engine/geometry2.h"
#include "engine/turtle_groups.h"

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

struct CPlaneState {
    Vec2 position;
    Vec2 heading;
};

// The plane turtle's state and its groups, with the turn angle's cosine and sine.
class CPlaneTurtle : public CTurtleGroups<CPlaneState> {
  public:
    using State = CPlaneState;

    CPlaneTurtle(Vec2 position, Vec2 heading, double turnCos, double turnSin, SavedStates& saved)
        : CTurtleGroups({position, heading}, saved), m_cos(turnCos), m_sin(turnSin) {}

  protected:
    const double m_cos;
    const double m_sin;
};
