// What the build worker queues to the user-interface thread: a progress count or the completion,
// tagged with the build it belongs to so that nothing of an earlier, broken build reaches a later one.
#pragma once

#include <QEvent>
#include <atomic>
#include <cstdint>
#include <memory>

// A progress count that the worker may still raise until the user-interface thread takes it, so that
// consecutive counts travel as one queued notification.
class CProgressSlot {
  public:
    explicit CProgressSlot(std::int32_t count) : m_value(count) {}
    // Worker: replaces the count; false once the slot was taken (a new notification is needed then).
    bool Raise(std::int32_t count);
    // User-interface thread: the latest count; the slot is closed afterwards.
    std::int32_t Take();

  private:
    static constexpr std::int64_t kTaken = INT64_MIN;
    std::atomic<std::int64_t> m_value;
};

// How many notifications wait in the queue, and the most there have been at once. Every notification
// holds the counter, so it is right even for notifications that outlive their build thread.
struct CNotificationCounter {
    std::atomic<std::int64_t> pending{0};
    std::atomic<std::int64_t> peak{0};
    void Add();
};

// The worker builds a notification and the user-interface thread reads it; the queue between them is
// Qt's, which ThreadSanitizer does not see into. These two mark the hand-over for it (no code otherwise).
void MarkHandedOver(const QEvent* event);
void MarkTakenOver(const QEvent* event);

class CBuildNotification : public QEvent {
  public:
    enum Kind : std::int32_t { kDone = 0, kProgress = 1 };

    CBuildNotification(QEvent::Type type, std::uint32_t build, Kind kind, std::int32_t value,
                       std::shared_ptr<CProgressSlot> slot, std::shared_ptr<CNotificationCounter> counter);
    ~CBuildNotification() override;

    std::uint32_t Build() const { return m_build; }
    Kind GetKind() const { return m_kind; }
    // The result of Run, or the progress count (the latest one for a coalesced notification).
    std::int32_t TakeValue() { return m_slot ? m_slot->Take() : m_value; }

  private:
    std::uint32_t m_build;
    Kind m_kind;
    std::int32_t m_value;
    std::shared_ptr<CProgressSlot> m_slot;
    std::shared_ptr<CNotificationCounter> m_counter;
};
