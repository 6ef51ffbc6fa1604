// One background build at a time: the user-interface thread starts, pauses, resumes and breaks it;
// the build body reports after every turtle command through Checkpoint. Completion and progress come
// back on the user-interface thread as OnDone and OnProgress.
//
// A class that derives from CBuildTask must call Stop() in its own destructor: the worker calls Run()
// on the derived object, which must not be half destroyed while it runs.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/build_checkpoint.h"

class CBuildThread;
class QObject;

class CBuildTask : public CBuildCheckpoint {
  public:
    // messageName: the name the notification event type is registered under.
    explicit CBuildTask(const char* messageName);
    CBuildTask(const CBuildTask&) = delete;
    CBuildTask& operator=(const CBuildTask&) = delete;
    virtual ~CBuildTask();

    // Worker thread: the build body; 0 for a finished build.
    virtual std::int32_t Run() = 0;
    // User-interface thread: the build ended by itself with Run's result. The task is idle already.
    virtual void OnDone(std::int32_t result) = 0;
    // User-interface thread: a count reported by Checkpoint while the build was not paused.
    virtual void OnProgress(std::int32_t count) = 0;

    // True when a worker was started; false while a build runs. The notifications go to window.
    bool Start(QObject* window);
    // Breaks a running build and returns after its worker has ended; it sends nothing more.
    void Stop();
    // Returns once the worker waits at a checkpoint, or has ended.
    void Pause();
    void Resume();
    bool IsRunning() const;
    bool IsPaused() const;
    // Worker thread: waits while paused, reports the count, false when the build must stop.
    bool Checkpoint(std::int32_t count) override;

    CBuildThread& GetThread() { return *m_pThread; }

  private:
    std::unique_ptr<CBuildThread> m_pThread;
};
