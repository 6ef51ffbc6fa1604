#include "document/doc_build_task.h"

#include <utility>

#include "document/tendril_doc.h"

CDocBuildTask::CDocBuildTask(const char* messageName, CTendrilDoc& document, RunFunction run,
                             CountFunction progress, CountFunction done)
    : CBuildTask(messageName), m_document(document), m_run(run), m_progress(progress), m_done(done) {}

// The worker calls Run on this object: it must have ended before this object is gone.
CDocBuildTask::~CDocBuildTask() {
    Stop();
}

bool CDocBuildTask::Start(QObject* window, CBuildInput input) {
    if (IsRunning())
        return false;
    m_input = std::move(input);
    if (CBuildTask::Start(window))
        return true;
    m_input = CBuildInput();
    return false;
}

void CDocBuildTask::Stop() {
    CBuildTask::Stop();
    m_input = CBuildInput();
}

std::int32_t CDocBuildTask::Run() {
    return m_run ? (m_document.*m_run)(m_input) : -1;
}

void CDocBuildTask::OnDone(std::int32_t result) {
    // The worker has ended: its copy goes before the answer, which may start the next build.
    m_input = CBuildInput();
    if (m_done)
        (m_document.*m_done)(result);
}

void CDocBuildTask::OnProgress(std::int32_t count) {
    if (m_progress)
        (m_document.*m_progress)(count);
}
