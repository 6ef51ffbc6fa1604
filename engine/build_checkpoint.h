// What a turtle pass sees of the build that runs it: after every command it reports, and learns
// whether it must stop. A negative count opens a progress phase of -count commands.
#pragma once

#include <cstdint>

class CBuildCheckpoint {
  public:
    // False when the build must stop.
    virtual bool Checkpoint(std::int32_t count) = 0;

  protected:
    ~CBuildCheckpoint() = default;
};
