// An export on a worker of its own: a copy of the document's settings written in one format, with the
// build's progress shown as a build shows it and the outcome handed back on the user-interface thread.
// The document and its own build go on meanwhile: the export draws from its copy alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/build_task.h"
#include "document/export_formats.h"
#include "document/picture_settings.h"

class CProgressDisplay;

class CExportTask final : public CBuildTask {
  public:
    using DoneHandler = std::function<void(const ExportResult& result)>;

    CExportTask();
    ~CExportTask() override;

    // Starts writing `settings` in `format` to `path`, the phases shown on `progress` as `phaseText`,
    // reporting to `window`; `done` is called with the outcome once the file is written or not. False
    // while an export runs.
    bool Start(QObject* window, const CPictureSettings& settings, ExportFormat format, std::string path,
               CProgressDisplay& progress, std::string phaseText, DoneHandler done);

    // The settings of the export that runs or ran last.
    const CPictureSettings& Settings() const { return m_settings; }

    std::int32_t Run() override;
    void OnDone(std::int32_t result) override;
    void OnProgress(std::int32_t count) override;

  private:
    // Written on the user-interface thread only while no worker runs; read by the worker.
    CPictureSettings m_settings;
    ExportFormat m_format = ExportFormat::kNone;
    std::string m_path;
    // The user-interface thread's.
    CProgressDisplay* m_progress = nullptr;
    std::string m_phaseText;
    DoneHandler m_done;
    // The worker's, read once it has ended.
    ExportResult m_result;
};
