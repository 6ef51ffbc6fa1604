/*
 * Carries one export to a worker and its outcome back. Start fills the members the worker reads,
 * then launches it; Run leaves the outcome in m_result, which OnDone hands to the caller's
 * handler.
 */
#include "shell/export_task.h"

#include "document/doc_resources.h"
#include "document/picture_image.h"
#include "framework/progress_display.h"
#include "support/formatting.h"

namespace {

constexpr char kExportMessage[] = "TendrilExportProgress";
constexpr std::int32_t kBarSteps = 32;  // as a build's

}  // namespace

CExportTask::CExportTask() : CBuildTask(kExportMessage) {}

CExportTask::~CExportTask() {
    // Called here because the members that Run reads are destroyed before the base class's
    // destructor gets its turn.
    Stop();
}

bool CExportTask::Start(QObject* window, const CPictureSettings& settings, ExportFormat format,
                        std::string path, CProgressDisplay& progress, std::string phaseText,
                        DoneHandler done) {
    // Tested before any assignment, since a running worker is still reading these members.
    if (IsRunning())
        return false;
    m_settings = settings;
    m_format = format;
    m_path = std::move(path);
    m_progress = &progress;
    m_phaseText = std::move(phaseText);
    m_done = std::move(done);
    m_progress->BeginPhase(m_phaseText, 0, -1);
    return CBuildTask::Start(window);
}

std::int32_t CExportTask::Run() {
    const ImageFactory factory = CreateServerImage;
    const CGrowthTiming growth;
    m_result = ExportPicture(m_format, CExportJob{m_settings, m_path, growth, factory, *this});
    return m_result.status == ExportStatus::kWritten ? 0 : 1;
}

void CExportTask::OnProgress(std::int32_t count) {
    if (count < 0) {
        // A negative count opens a phase of that size: -500 becomes 500. The unsigned subtraction
        // also negates the lowest 32-bit value without overflow.
        m_progress->BeginPhase(m_phaseText, 0u - static_cast<std::uint32_t>(count), kBarSteps);
        m_progress->SetPosition(0, std::string());
    } else {
        m_progress->SetPosition(static_cast<std::uint32_t>(count), std::string());
    }
}

void CExportTask::OnDone(std::int32_t) {
    m_progress->BeginPhase(LoadStdString(IDS_READY), 0, -1);
    if (m_done)
        m_done(m_result);
}
