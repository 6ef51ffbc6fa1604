// A build task driven by the test: Run executes a given body on the worker; completions and progress
// counts are recorded on the test's thread, which runs the event loop.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <atomic>
#include <functional>
#include <vector>

#include "document/build_task.h"
#include "tests/framework/core_app.h"

class ScriptedTask : public CBuildTask {
  public:
    ScriptedTask() : CBuildTask("Tendril Build") {}
    ~ScriptedTask() override { Stop(); }

    std::function<std::int32_t(ScriptedTask&)> body = [](ScriptedTask&) { return 0; };
    std::function<void(std::int32_t)> onDone;
    std::vector<std::int32_t> progress;
    std::vector<std::int32_t> results;
    std::atomic<bool> lastCheckpoint{true};

    std::int32_t Run() override { return body(*this); }
    void OnDone(std::int32_t result) override {
        results.push_back(result);
        if (onDone)
            onDone(result);
    }
    void OnProgress(std::int32_t count) override { progress.push_back(count); }

    // Reports count and remembers what Checkpoint answered.
    bool Report(std::int32_t count) {
        const bool go = Checkpoint(count);
        lastCheckpoint = go;
        return go;
    }
};

// Runs the event loop until done() holds or two seconds pass; false on the timeout.
inline bool PumpUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(2000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the event loop until every notification queued so far has been delivered.
inline void PumpQueued() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}
