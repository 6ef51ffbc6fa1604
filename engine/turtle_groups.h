// A turtle's state, and the states saved at its open brackets.
#pragma once

#include <vector>

// The saved states live outside the turtle, so the turtle's own address never leaves the walk and
// its state can stay in registers across the build's checkpoints.
template <class State>
class CTurtleGroups {
  public:
    using SavedStates = std::vector<State>;

    CTurtleGroups(const State& state, SavedStates& saved) : m_state(state), m_saved(saved) {}

    // `[`: the group walks on with a copy of the state.
    void EnterGroup() {
        // A copy, so that no reference into the turtle reaches the vector's out-of-line growth.
        const State copy = m_state;
        m_saved.push_back(copy);
    }
    // `]`: back to the state before the group.
    void LeaveGroup() {
        m_state = m_saved.back();
        m_saved.pop_back();
    }

  protected:
    // For a turtle that walks groups inside its own loop.
    SavedStates& Saved() { return m_saved; }

    State m_state;

  private:
    SavedStates& m_saved;
};
