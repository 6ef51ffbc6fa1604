// The document's build task: Run, OnDone and OnProgress call three members of the document.
#pragma once

#include <cstdint>

#include "document/build_task.h"

class CTendrilDoc;

class CDocBuildTask : public CBuildTask {
  public:
    using RunFunction = std::int32_t (CTendrilDoc::*)();
    using CountFunction = void (CTendrilDoc::*)(std::int32_t);

    CDocBuildTask(const char* messageName, CTendrilDoc& document, RunFunction run, CountFunction progress,
                  CountFunction done);
    ~CDocBuildTask() override;

    std::int32_t Run() override;
    void OnDone(std::int32_t result) override;
    void OnProgress(std::int32_t count) override;

  private:
    CTendrilDoc& m_document;
    RunFunction m_run;
    CountFunction m_progress;
    CountFunction m_done;
};
