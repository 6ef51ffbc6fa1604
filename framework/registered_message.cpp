/*
 * Hands out one Qt event type per name, allocated at the first request.
 */
#include "framework/registered_message.h"

#include <map>
#include <mutex>
#include <string>

QEvent::Type RegisterWindowMessage(const char* name) {
    static std::mutex lock;
    static std::map<std::string, QEvent::Type> types;
    std::lock_guard guard(lock);
    // None only holds the place; the lock hides it until the real type is stored.
    const auto [it, inserted] = types.try_emplace(name, QEvent::None);
    if (inserted)
        it->second = static_cast<QEvent::Type>(QEvent::registerEventType());
    return it->second;
}
