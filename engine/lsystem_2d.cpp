#include "engine/lsystem_2d.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/command_walk.h"
#include "engine/plane_turtle.h"

namespace {

// The box grows in a copy of its own, stored back however the walk ends.
class CPlaneMeasurer : public CPlaneTurtle {
  public:
    static constexpr std::size_t kPlanAhead = 256;
    static constexpr bool kPlansGroups = true;

    CPlaneMeasurer(Box2& box, Vec2 position, Vec2 heading, double turnCos, double turnSin, SavedStates& saved)
        : CPlaneTurtle(position, heading, turnCos, turnSin, saved), m_target(box), m_box(box) {}
    ~CPlaneMeasurer() { m_target = m_box; }
    CPlaneMeasurer(const CPlaneMeasurer&) = delete;
    CPlaneMeasurer& operator=(const CPlaneMeasurer&) = delete;

    std::size_t Plan(std::string_view text, std::size_t from, std::size_t to, std::size_t& openGroups) {
        m_before = m_state;
        m_boxBefore = m_box;
        m_savedBefore = Saved().size();
        m_openBefore = openGroups;
        m_text = text.substr(from);
        m_planned = Walk(to - from, openGroups);
        openGroups += m_planGroups;
        return m_planned;
    }

    void Commit(std::size_t) {}
    void CommitPlan() {}
    bool Counts(std::size_t k) const { return m_text[k] != '['; }
    std::size_t CountedInPlan() const { return m_planned - m_planOpened; }

    // Walks the block again, as far as the stop, from where it began; the plan never closed a
    // group opened before it, so the saved states below its start are as they were.
    void StopAfter(std::size_t k) {
        m_state = m_before;
        m_box = m_boxBefore;
        Saved().resize(m_savedBefore);
        Walk(k + 1, m_openBefore);
    }

  private:
    // Acts on up to `limit` commands of the block, groups included: a `[` unless it is outermost
    // (`openGroups` are open outside the block), a `]` unless it closes a group opened before the
    // block. Kept out of line, so that its loop has the registers to itself: position, heading and
    // both corners of the box stay in them.
    [[gnu::noinline]] std::size_t Walk(std::size_t limit, std::size_t openGroups) {
        State state = m_state;
        DoublePair lo{m_box.minX, m_box.minY};
        DoublePair hi{m_box.maxX, m_box.maxY};
        std::size_t groups = 0;  // opened in this block and still open
        std::size_t opened = 0;  // every `[` of the block
        std::size_t k = 0;
        for (; k < limit; ++k) {
            const char c = m_text[k];
            const PlaneCommand command = PlaneStep(c, state.position, state.heading, m_cos, m_sin);
            if (command == PlaneCommand::kLine) {
                // As Box2::Add, both axes at once.
                lo = state.position < lo ? state.position : lo;
                hi = state.position > hi ? state.position : hi;
            } else if (command == PlaneCommand::kInvalid) {
                if (c == '[' && openGroups + groups != 0) {
                    const State copy = state;  // only the copy's address reaches the vector's growth
                    Saved().push_back(copy);
                    ++groups;
                    ++opened;
                } else if (c == ']' && groups != 0) {
                    state = Saved().back();
                    Saved().pop_back();
                    --groups;
                } else {
                    break;
                }
            }
        }
        m_state = state;
        m_planGroups = groups;
        m_planOpened = opened;
        const Vec2 min = std::bit_cast<Vec2>(lo), max = std::bit_cast<Vec2>(hi);
        m_box = {min.x, min.y, max.x, max.y};
        return k;
    }

  private:
    Box2& m_target;
    Box2 m_box;
    Box2 m_boxBefore;
    State m_before{};
    std::size_t m_savedBefore = 0;  // saved states when the plan began
    std::size_t m_openBefore = 0;   // groups open when the plan began
    std::size_t m_planGroups = 0;   // groups the plan left open
    std::size_t m_planned = 0;      // commands in the plan
    std::size_t m_planOpened = 0;   // its `[`, which are not counted
    std::string_view m_text;
};

}  // namespace

bool CLSystem2D::Init(std::string_view axiom, std::string_view newF, std::string_view newX,
                      std::string_view newY, std::string_view newB, double startAngle, double turnAngle,
                      std::uint32_t steps, std::uint32_t seed) {
    if (!std::isfinite(startAngle) || !std::isfinite(turnAngle)) {
        m_strCommands.clear();
        return false;
    }
    if (!InitRules(axiom, newF, newX, newY, newB, steps, seed))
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
