#include "engine/lsystem_2d.h"

#include <cmath>

#include "engine/command_walk.h"
#include "engine/plane_turtle.h"

namespace {

class CPlaneMeasurer : public CPlaneTurtle {
  public:
    // The box grows in a copy of its own, stored back however the walk ends.
    CPlaneMeasurer(Box2& box, Vec2 position, Vec2 heading, double turnCos, double turnSin, SavedStates& saved)
        : CPlaneTurtle(position, heading, turnCos, turnSin, saved), m_target(box), m_box(box) {}
    ~CPlaneMeasurer() { m_target = m_box; }
    CPlaneMeasurer(const CPlaneMeasurer&) = delete;
    CPlaneMeasurer& operator=(const CPlaneMeasurer&) = delete;

    bool Act(char c) {
        switch (Step(c)) {
            case PlaneCommand::kLine:
                m_box.Add(Position());
                return true;
            case PlaneCommand::kInvalid:
                return false;
            default:
                return true;
        }
    }

  private:
    Box2& m_target;
    Box2 m_box;
};

}  // namespace

bool CLSystem2D::Init(std::string_view axiom, std::string_view newF, std::string_view newX,
                      std::string_view newY, std::string_view newB, double startAngle, double turnAngle,
                      std::uint32_t steps) {
    if (!std::isfinite(startAngle) || !std::isfinite(turnAngle)) {
        m_strCommands.clear();
        return false;
    }
    if (!InitRules(axiom, newF, newX, newY, newB, steps))
        return false;
    SetTurnAngles(startAngle, turnAngle);
    return true;
}

Vec2 CLSystem2D::StartHeading() const {
    return {std::cos(m_dStartAngle), -std::sin(m_dStartAngle)};
}

bool CLSystem2D::Measure(Box2* box, CBuildCheckpoint& task) {
    if (box == nullptr)
        return false;
    m_nCount = 0;
    *box = Box2{};
    box->Add({0.0, 0.0});
    return MeasureWalk(box, task, {0.0, 0.0}, StartHeading(), m_strCommands);
}

bool CLSystem2D::MeasureWalk(Box2* box, CBuildCheckpoint& task, Vec2 position, Vec2 heading,
                             std::string_view text) {
    if (box == nullptr)
        return false;
    CPlaneTurtle::SavedStates saved;
    CPlaneMeasurer turtle(*box, position, heading, m_dTurnCos, m_dTurnSin, saved);
    return WalkCommands(text, task, m_nCount, turtle);
}
