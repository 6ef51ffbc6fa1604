// The build's progress on standard error: a 32-step bar per phase, redrawn only when it moves, and only
// when standard error is a terminal. With a deadline, the build is stopped once it has passed.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/build_checkpoint.h"

class CRenderProgress final : public CBuildCheckpoint {
  public:
    using Deadline = std::chrono::steady_clock::time_point;

    // Draws on `out` when `visible`; otherwise every checkpoint just lets the build go on, until the
    // deadline, when there is one.
    CRenderProgress(std::FILE* out, bool visible, std::optional<Deadline> deadline = std::nullopt);
    ~CRenderProgress();

    bool Checkpoint(std::int32_t count) override;
    // Every command while the bar is drawn; else only as often as the deadline's clock is read.
    std::int32_t CommandsPerCheckpoint() const override;
    // Whether the build was stopped at the deadline: true once a checkpoint has returned false.
    bool OverTime() const { return m_overTime; }
    const bool* OverTimeFlag() const { return &m_overTime; }

  private:
    void Draw(int steps);
    // Inline, as it may run once a command: the clock itself is then read only every so many.
    bool PastDeadline() {
        if (!m_deadline || m_overTime)
            return m_overTime;
        return --m_untilClock > 0 ? false : ReadClock();
    }
    bool ReadClock();

    std::FILE* m_out;
    bool m_visible;
    std::optional<Deadline> m_deadline;
    bool m_overTime = false;
    int m_untilClock = 0;  // checkpoints before the clock is read again
    std::int64_t m_total = 0;
    int m_steps = -1;
};
