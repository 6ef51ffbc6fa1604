// The machinery behind CBuildTask: the worker thread, its run and pause signals, the break flag, and
// the window hook that receives the worker's notifications on the user-interface thread.
#pragma once

#include <QEvent>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/window_hook.h"

class CBuildTask;
class CProgressSlot;
struct CNotificationCounter;

class CBuildThread : public CWindowHook {
  public:
    CBuildThread(CBuildTask& owner, const char* messageName);
    ~CBuildThread() override;

    bool Start(QObject* window);
    void Stop();
    void Pause();
    void Resume();
    bool IsRunning() const;
    bool IsPaused() const;
    // The running path is inline and takes no lock: it runs after every turtle command.
    bool Checkpoint(std::int32_t count) {
        if (!m_hot.run.load(std::memory_order_acquire))
            WaitWhilePaused();
        if (count >= 0 && m_hot.coalesce && ++m_hot.sinceClock < kCountsPerClockLook) {
            m_hot.heldCount = count;
            m_hot.holding = true;
        } else {
            PostProgress(count);
        }
        return !m_hot.brk.load(std::memory_order_acquire);
    }

    // Consecutive progress counts travel as one queued notification (on by default); phases and the
    // completion always keep their own notification and their order.
    void SetCoalesceProgress(bool coalesce) { m_hot.coalesce = coalesce; }
    // Notifications queued and not yet handled, and the most there have been at once.
    std::int64_t GetPendingNotifications() const;
    std::int64_t GetPeakPendingNotifications() const;
    void ResetPeakPendingNotifications();

  protected:
    bool HookProc(QEvent* event) override;
    // A build whose window goes away has nobody to report to: it is broken, so that the worker never
    // queues to a destroyed object.
    void OnWindowDestroyed() override;

  private:
    // Counts are looked at by the clock only every this many checkpoints.
    static constexpr std::uint32_t kCountsPerClockLook = 64;

    void WaitWhilePaused();
    void ThreadProc(std::uint32_t build);
    void Post(std::uint32_t build, int kind, std::int32_t value, std::shared_ptr<CProgressSlot> slot = {});
    void PostProgress(std::int32_t count);
    // Sends the count kept back, if any: into the open notification, or as a new one.
    void FlushProgress();
    void JoinWorker();

    CBuildTask& m_owner;
    const QEvent::Type m_message;

    // Guards the worker, the notification window and the break flag.
    mutable std::mutex m_lock;
    // The worker's handle; null while no build runs.
    void* m_hThread = nullptr;
    std::atomic<QObject*> m_window{nullptr};
    // Which build is current; notifications of any other build are dropped.
    std::atomic<std::uint32_t> m_nBuild{0};

    // The run signal (set = running), the pause acknowledgement and the worker's end, under one lock
    // so that a checkpoint tests and waits in one step and Pause can wait for either of the last two.
    mutable std::mutex m_signalLock;
    std::condition_variable m_signal;
    bool m_bPauseAck = false;
    bool m_bWorkerEnded = true;

    // What every checkpoint reads, on a cache line of its own so that the user-interface thread's
    // locking never slows the worker down. The run signal is written under m_signalLock, the break
    // flag under m_lock; the rest belongs to the worker alone: whether counts are coalesced, the open
    // progress notification that later counts may still raise, the latest count not yet sent, and
    // when the last progress notification was queued.
    struct alignas(64) HotState {
        std::atomic<bool> run{true};
        std::atomic<bool> brk{false};
        bool coalesce = true;
        bool holding = false;
        std::int32_t heldCount = 0;
        std::uint32_t sinceClock = 0;
        std::chrono::steady_clock::time_point lastPost;
        std::shared_ptr<CProgressSlot> openSlot;
    };
    HotState m_hot;
    alignas(64) const std::shared_ptr<CNotificationCounter> m_pCounter;
};
