// A build task for tests: records the phases a build opens and can ask it to stop.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/build_checkpoint.h"

class CCheckpointRecorder final : public CBuildCheckpoint {
  public:
    // Stops the build at the start of phase number `stopAtPhase` (counting from 1), or after
    // `stopAfterCommands` commands of phase `stopInPhase`; never when both are 0.
    int stopAtPhase = 0;
    int stopInPhase = 0;
    std::int32_t stopAfterCommands = 0;

    std::vector<std::int32_t> phases;  // the totals opened
    std::int32_t lastCount = 0;

    bool Checkpoint(std::int32_t count) override {
        if (count < 0) {
            phases.push_back(-count);
            return static_cast<int>(phases.size()) != stopAtPhase;
        }
        lastCount = count;
        return !(static_cast<int>(phases.size()) == stopInPhase && count >= stopAfterCommands);
    }
};
