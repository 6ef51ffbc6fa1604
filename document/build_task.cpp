/*
 * Forwards each control call and checkpoint to the build thread, which calls back Run, OnDone and
 * OnProgress on this object.
 */
#include "document/build_task.h"

#include "document/build_thread.h"

CBuildTask::CBuildTask(const char* messageName)
    : m_pThread(std::make_unique<CBuildThread>(*this, messageName)) {}

// Defined here because unique_ptr needs the complete CBuildThread type to delete it.
CBuildTask::~CBuildTask() = default;

bool CBuildTask::Start(QObject* window) {
    return m_pThread->Start(window);
}
void CBuildTask::Stop() {
    m_pThread->Stop();
}
void CBuildTask::Pause() {
    m_pThread->Pause();
}
void CBuildTask::Resume() {
    m_pThread->Resume();
}
bool CBuildTask::IsRunning() const {
    return m_pThread->IsRunning();
}
bool CBuildTask::IsPaused() const {
    return m_pThread->IsPaused();
}
bool CBuildTask::Checkpoint(std::int32_t count) {
    return m_pThread->Checkpoint(count);
}
