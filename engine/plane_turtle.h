// The plane turtle: a position and a unit heading, y up, one unit per step.
#pragma once

#include <bit>

#include "engine/geometry2.h"
#include "engine/turtle_groups.h"

enum class PlaneCommand {
    kLine,     // F: moved, and the move is a line
    kMove,     // B: moved without a line
    kTurn,     // +, -, X, Y: the position stays
    kInvalid,  // outside the vocabulary; brackets included, the walk handles them
};

// One command other than a bracket. `+` turns the heading (x, y) clockwise by the turn angle, to
// (x·cos + y·sin, −x·sin + y·cos); `-` counter-clockwise, to (x·cos − y·sin, x·sin + y·cos). Both
// lanes are computed at once, each with the same operations as written out.
inline PlaneCommand PlaneStep(char c, DoublePair& position, DoublePair& heading, double turnCos,
                              double turnSin) {
    switch (c) {
        case 'F':
            position += heading;
            return PlaneCommand::kLine;
        case 'B':
            position += heading;
            return PlaneCommand::kMove;
        case '+': {
            // (x, y)·(cos, cos) + (y, x)·(sin, −sin)
            const DoublePair swapped = __builtin_shufflevector(heading, heading, 1, 0);
            heading = heading * DoublePair{turnCos, turnCos} + swapped * DoublePair{turnSin, -turnSin};
            return PlaneCommand::kTurn;
        }
        case '-': {
            // (x, y)·(cos, cos) + (y, x)·(−sin, sin)
            const DoublePair swapped = __builtin_shufflevector(heading, heading, 1, 0);
            heading = heading * DoublePair{turnCos, turnCos} + swapped * DoublePair{-turnSin, turnSin};
            return PlaneCommand::kTurn;
        }
        case 'X':
        case 'Y':
            return PlaneCommand::kTurn;
        default:
            return PlaneCommand::kInvalid;
    }
}

struct CPlaneState {
    DoublePair position;
    DoublePair heading;
};

// The plane turtle's state and its groups, with the turn angle's cosine and sine.
class CPlaneTurtle : public CTurtleGroups<CPlaneState> {
  public:
    using State = CPlaneState;

    CPlaneTurtle(Vec2 position, Vec2 heading, double turnCos, double turnSin, SavedStates& saved)
        : CTurtleGroups({std::bit_cast<DoublePair>(position), std::bit_cast<DoublePair>(heading)}, saved),
          m_cos(turnCos),
          m_sin(turnSin) {}

  protected:
    const double m_cos;
    const double m_sin;
};
