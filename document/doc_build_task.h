// The document's build task: Run, OnDone and OnProgress call three members of the document. Each
// build carries its own copy of what it draws (CBuildInput), handed over when it starts and let go
// when it ends.
#pragma once

#include <cstdint>

#include "document/build_input.h"
#include "document/build_task.h"

class CTendrilDoc;

class CDocBuildTask : public CBuildTask {
  public:
    using RunFunction = std::int32_t (CTendrilDoc::*)(const CBuildInput&);
    using CountFunction = void (CTendrilDoc::*)(std::int32_t);

    CDocBuildTask(const char* messageName, CTendrilDoc& document, RunFunction run, CountFunction progress,
                  CountFunction done);
    ~CDocBuildTask() override;

    // Starts a build of `input`, reporting to `window`; false while a build runs (`input` is then
    // dropped and the running build goes on with its own).
    bool Start(QObject* window, CBuildInput input);
    // Breaks a running build, waits for its worker and lets go of its input.
    void Stop();

    std::int32_t Run() override;
    void OnDone(std::int32_t result) override;
    void OnProgress(std::int32_t count) override;

  private:
    CTendrilDoc& m_document;
    RunFunction m_run;
    CountFunction m_progress;
    CountFunction m_done;
    // Written on the user-interface thread only while no worker runs; read by the worker.
    CBuildInput m_input;
};
