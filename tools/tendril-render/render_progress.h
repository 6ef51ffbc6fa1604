// The build's progress on standard error: a 32-step bar per phase, redrawn only when it moves, and only
// when standard error is a terminal.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/build_checkpoint.h"

class CRenderProgress final : public CBuildCheckpoint {
  public:
    // Draws on `out` when `visible`; otherwise every checkpoint just lets the build go on.
    CRenderProgress(std::FILE* out, bool visible);
    ~CRenderProgress();

    bool Checkpoint(std::int32_t count) override;

  private:
    void Draw(int steps);

    std::FILE* m_out;
    bool m_visible;
    std::int64_t m_total = 0;
    int m_steps = -1;
};
