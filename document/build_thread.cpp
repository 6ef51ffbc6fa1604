#include "document/build_thread.h"

#include <QCoreApplication>

#include "document/build_notification.h"
#include "document/build_task.h"
#include "framework/registered_message.h"
#include "platform/sync.h"

namespace {

// Build numbers are unique in the process, so that two build threads on one window never take each
// other's notifications.
std::uint32_t NextBuildNumber() {
    static std::atomic<std::uint32_t> last{0};
    return last.fetch_add(1) + 1;
}

// Counts coalesce by time: one new notification per interval at most; phases and the end keep theirs.
constexpr auto kProgressInterval = std::chrono::milliseconds(2);

}  // namespace

CBuildThread::CBuildThread(CBuildTask& owner, const char* messageName)
    : m_owner(owner),
      m_message(RegisterWindowMessage(messageName)),
      m_pCounter(std::make_shared<CNotificationCounter>()) {}

CBuildThread::~CBuildThread() {
    Stop();
}

bool CBuildThread::Start(QObject* window) {
    {
        std::lock_guard guard(m_lock);
        if (m_hThread)
            return false;
        const std::uint32_t build = NextBuildNumber();
        m_nBuild.store(build);
        m_window.store(window);
        {
            std::lock_guard signalGuard(m_signalLock);
            m_bWorkerEnded = false;
            m_bPauseAck = false;  // a new worker has acknowledged nothing yet
        }
        // The worker runs one niceness step below this thread, so the window stays responsive.
        m_hThread = BeginWorkerThread([this, build] {
            ThreadProc(build);
            return DWORD{1};
        });
        if (!m_hThread) {
            m_window.store(nullptr);
            std::lock_guard signalGuard(m_signalLock);
            m_bWorkerEnded = true;
            return false;
        }
    }
    // The registry is entered without m_lock held: a hooked event takes the registry lock first and
    // m_lock second. Nothing is dispatched before this returns, as both run on this thread.
    if (window)
        HookWindow(window);
    return true;
}

void CBuildThread::ThreadProc(std::uint32_t build) {
    m_hot.openSlot.reset();
    m_hot.holding = false;
    m_hot.sinceClock = 0;
    const std::int32_t result = m_owner.Run();
    FlushProgress();
    m_hot.openSlot.reset();
    Post(build, CBuildNotification::kDone, result);
    std::lock_guard signalGuard(m_signalLock);
    m_bWorkerEnded = true;
    m_signal.notify_all();
}

void CBuildThread::Post(std::uint32_t build, int kind, std::int32_t value,
                        std::shared_ptr<CProgressSlot> slot) {
    QObject* const window = m_window.load();
    if (!window)
        return;
    auto* note = new CBuildNotification(m_message, build, static_cast<CBuildNotification::Kind>(kind), value,
                                        std::move(slot), m_pCounter);
    MarkHandedOver(note);
    QCoreApplication::postEvent(window, note);
}

void CBuildThread::FlushProgress() {
    if (!m_hot.holding)
        return;
    m_hot.holding = false;
    if (m_hot.openSlot && m_hot.openSlot->Raise(m_hot.heldCount))
        return;
    m_hot.openSlot = std::make_shared<CProgressSlot>(m_hot.heldCount);
    m_hot.lastPost = std::chrono::steady_clock::now();
    Post(m_nBuild.load(), CBuildNotification::kProgress, 0, m_hot.openSlot);
}

void CBuildThread::PostProgress(std::int32_t count) {
    if (count < 0 || !m_hot.coalesce) {
        // The last count of the ending phase goes first; then the phase start closes its notification.
        FlushProgress();
        m_hot.openSlot.reset();
        Post(m_nBuild.load(), CBuildNotification::kProgress, count);
        return;
    }
    m_hot.heldCount = count;
    m_hot.holding = true;
    m_hot.sinceClock = 0;
    if (m_hot.openSlot && m_hot.openSlot->Raise(count)) {
        m_hot.holding = false;
        return;
    }
    if (std::chrono::steady_clock::now() - m_hot.lastPost >= kProgressInterval)
        FlushProgress();
}

void CBuildThread::WaitWhilePaused() {
    std::unique_lock signalGuard(m_signalLock);
    // Acknowledged on every wake-up that finds the build paused: a Resume followed at once by another
    // Pause may come before this thread runs again, and that Pause waits for its own.
    while (!m_hot.run) {
        m_bPauseAck = true;
        m_signal.notify_all();
        m_signal.wait(signalGuard);
    }
}

void CBuildThread::Pause() {
    {
        std::lock_guard guard(m_lock);
        if (!m_hThread)
            return;
        std::lock_guard signalGuard(m_signalLock);
        // A build paused already keeps its acknowledgement: the worker waits and will not give another.
        if (m_hot.run) {
            m_bPauseAck = false;
            m_hot.run = false;
        }
    }
    std::unique_lock signalGuard(m_signalLock);
    m_signal.wait(signalGuard, [this] { return m_bPauseAck || m_bWorkerEnded; });
}

void CBuildThread::Resume() {
    std::lock_guard guard(m_lock);
    if (!m_hThread)
        return;
    std::lock_guard signalGuard(m_signalLock);
    m_hot.run = true;
    m_signal.notify_all();
}

bool CBuildThread::IsRunning() const {
    std::lock_guard guard(m_lock);
    return m_hThread != nullptr;
}

bool CBuildThread::IsPaused() const {
    return !m_hot.run.load();
}

void CBuildThread::Stop() {
    {
        std::lock_guard guard(m_lock);
        if (!m_hThread)
            return;
        m_hot.brk = true;
        {
            std::lock_guard signalGuard(m_signalLock);
            m_hot.run = true;
            m_signal.notify_all();
        }
        m_window.store(nullptr);
    }
    UnhookWindow();
    JoinWorker();
}

void CBuildThread::JoinWorker() {
    // The worker takes m_lock at its checkpoints: join without holding it.
    WaitForSingleObject(m_hThread, INFINITE);
    std::lock_guard guard(m_lock);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_hot.brk = false;
}

void CBuildThread::OnWindowDestroyed() {
    Stop();
}

bool CBuildThread::HookProc(QEvent* event) {
    MarkTakenOver(event);
    if (event->type() != m_message)
        return DefaultProc(event);
    auto* note = static_cast<CBuildNotification*>(event);
    // Notifications of any other build (an earlier one of ours, or another thread's) go on along the
    // chain untouched: none reaches this owner.
    if (note->Build() != m_nBuild.load())
        return DefaultProc(event);
    if (!IsRunning())
        return true;
    if (note->GetKind() == CBuildNotification::kDone) {
        {
            std::lock_guard guard(m_lock);
            m_window.store(nullptr);
        }
        UnhookWindow();
        JoinWorker();
        m_owner.OnDone(note->TakeValue());
        return true;
    }
    const std::int32_t count = note->TakeValue();
    if (!IsPaused())
        m_owner.OnProgress(count);
    return true;
}

std::int64_t CBuildThread::GetPendingNotifications() const {
    return m_pCounter->pending.load();
}
std::int64_t CBuildThread::GetPeakPendingNotifications() const {
    return m_pCounter->peak.load();
}
void CBuildThread::ResetPeakPendingNotifications() {
    m_pCounter->peak.store(m_pCounter->pending.load());
}
