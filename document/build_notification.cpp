/*
 * Passes progress counts between the build worker and the user-interface thread, and counts the
 * notifications alive. Raise and Take are atomic on one value, so a count either joins the
 * notification already queued or is refused and needs a new one.
 */
#include "document/build_notification.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

void MarkHandedOver([[maybe_unused]] const QEvent* event) {
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<QEvent*>(event));
#endif
}

void MarkTakenOver([[maybe_unused]] const QEvent* event) {
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<QEvent*>(event));
#endif
}

bool CProgressSlot::Raise(std::int32_t count) {
    std::int64_t current = m_value.load(std::memory_order_relaxed);
    // A failed exchange reloads current, so a Take that comes in between ends the loop instead of
    // being overwritten.
    while (current != kTaken)
        if (m_value.compare_exchange_weak(current, count, std::memory_order_release,
                                          std::memory_order_relaxed))
            return true;
    return false;
}

std::int32_t CProgressSlot::Take() {
    return static_cast<std::int32_t>(m_value.exchange(kTaken, std::memory_order_acquire));
}

void CNotificationCounter::Add() {
    const std::int64_t now = pending.fetch_add(1) + 1;
    std::int64_t highest = peak.load();
    // A failed exchange reloads highest: with now 5, another thread's 6 ends the loop and the peak
    // stays 6.
    while (now > highest && !peak.compare_exchange_weak(highest, now)) {
    }
}

CBuildNotification::CBuildNotification(QEvent::Type type, std::uint32_t build, Kind kind, std::int32_t value,
                                       std::shared_ptr<CProgressSlot> slot,
                                       std::shared_ptr<CNotificationCounter> counter)
    : QEvent(type),
      m_build(build),
      m_kind(kind),
      m_value(value),
      m_slot(std::move(slot)),
      m_counter(std::move(counter)) {
    m_counter->Add();
}

CBuildNotification::~CBuildNotification() {
    m_counter->pending.fetch_sub(1);
}
