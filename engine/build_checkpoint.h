// What a turtle pass sees of the build that runs it: after every command it reports, and learns
// whether it must stop. A negative count opens a progress phase of -count commands.
#pragma once

#include <cstdint>

class CBuildCheckpoint {
  public:
    // False when the build must stop.
    virtual bool Checkpoint(std::int32_t count) = 0;

    // How many commands a pass walks from one checkpoint to the next: 1, every command, unless the
    // build needs to hear less often (nobody watches its progress), in which case the counts it is
    // handed step by that many and a stop it asks for comes up to that many commands late. A phase's
    // start is always reported.
    virtual std::int32_t CommandsPerCheckpoint() const { return 1; }

  protected:
    ~CBuildCheckpoint() = default;
};
