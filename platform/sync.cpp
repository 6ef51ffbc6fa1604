/*
 * Implements waitable handles as keys into one table of shared objects. Functions ending in Locked
 * need the caller to hold SyncLock(); the others take it themselves, and as it is not re-entrant
 * they must not be called with it held. Waiters sleep on the one condition variable and test their
 * own objects again after each change.
 */
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sync_object.h"

namespace {

struct HandleTable {
    // Handles run 0x1000, 0x1004 and so on, so a null handle is not found in the table.
    std::uintptr_t next = 0x1000;
    std::unordered_map<std::uintptr_t, std::shared_ptr<SyncObject>> objects;
};

// Never destroyed: a detached worker may still signal its handle while the process exits.
HandleTable& Table() {
    static auto* table = new HandleTable;
    return *table;
}

std::uintptr_t KeyOf(HANDLE handle) {
    return reinterpret_cast<std::uintptr_t>(handle);
}

void SetSignaled(HANDLE handle, bool signaled) {
    std::lock_guard<std::mutex> guard(SyncLock());
    if (const auto object = ObjectOfLocked(handle))
        object->signaled = signaled;
    // All waiters are woken because they share one condition variable: waking just one might pick
    // a thread that waits for another object.
    SyncChanged().notify_all();
}

}  // namespace

std::mutex& SyncLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

std::condition_variable& SyncChanged() {
    static auto* changed = new std::condition_variable;
    return *changed;
}

HANDLE OpenHandleLocked(const std::shared_ptr<SyncObject>& object) {
    HandleTable& table = Table();
    const std::uintptr_t key = table.next;
    table.next += 4;
    table.objects.emplace(key, object);
    ++object->openHandles;
    return reinterpret_cast<HANDLE>(key);
}

std::shared_ptr<SyncObject> ObjectOfLocked(HANDLE handle) {
    HandleTable& table = Table();
    const auto found = table.objects.find(KeyOf(handle));
    return found == table.objects.end() ? nullptr : found->second;
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles)
        return WAIT_FAILED;
    std::unique_lock<std::mutex> lock(SyncLock());
    // These references keep the objects alive even if another thread closes the handles during the
    // wait.
    std::vector<std::shared_ptr<SyncObject>> objects;
    for (DWORD i = 0; i < count; ++i) {
        objects.push_back(ObjectOfLocked(handles[i]));
        if (!objects.back())
            return WAIT_FAILED;
    }
    DWORD first = WAIT_TIMEOUT;
    const auto ready = [&] {
        bool all = true;
        // The test runs again after each wake-up, so the result of the previous round must be
        // cleared. The lowest signalled index wins: with objects 1 and 2 set, it is WAIT_OBJECT_0
        // + 1.
        first = WAIT_TIMEOUT;
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->signaled && first == WAIT_TIMEOUT)
                first = WAIT_OBJECT_0 + i;
            all = all && objects[i]->signaled;
        }
        return waitAll ? all : first != WAIT_TIMEOUT;
    };
    bool done;
    // Taken as a number, INFINITE would be a wait of about 49 days.
    if (milliseconds == INFINITE) {
        SyncChanged().wait(lock, ready);
        done = true;
    } else {
        // The condition is tested before sleeping, so 0 milliseconds is a plain check.
        done = SyncChanged().wait_for(lock, std::chrono::milliseconds(milliseconds), ready);
    }
    if (!done)
        return WAIT_TIMEOUT;
    return waitAll ? WAIT_OBJECT_0 : first;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    return WaitForMultipleObjects(1, &handle, TRUE, milliseconds);
}

BOOL CloseHandle(HANDLE handle) {
    std::lock_guard<std::mutex> guard(SyncLock());
    HandleTable& table = Table();
    const auto found = table.objects.find(KeyOf(handle));
    if (found == table.objects.end())
        return FALSE;
    SyncObject& object = *found->second;
    // With its last handle gone, nobody could resume a suspended thread; cancelling and notifying
    // lets it end.
    if (--object.openHandles == 0 && object.isThread && object.start == SyncObject::Start::Suspended) {
        object.start = SyncObject::Start::Cancelled;
        SyncChanged().notify_all();
    }
    // Comes last, since erasing may destroy the object that the reference above names.
    table.objects.erase(found);
    return TRUE;
}

BOOL DuplicateHandle(HANDLE source, HANDLE* target) {
    if (!target)
        return FALSE;
    std::lock_guard<std::mutex> guard(SyncLock());
    const auto object = ObjectOfLocked(source);
    if (!object)
        return FALSE;
    *target = OpenHandleLocked(object);
    return TRUE;
}

CEvent::CEvent(BOOL initiallySet) {
    auto object = std::make_shared<SyncObject>();
    object->signaled = initiallySet != FALSE;
    std::lock_guard<std::mutex> guard(SyncLock());
    m_handle = OpenHandleLocked(object);
}

CEvent::~CEvent() {
    // Closes the event's own handle only; a duplicate keeps the object usable.
    CloseHandle(m_handle);
}

BOOL CEvent::SetEvent() {
    SetSignaled(m_handle, true);
    return TRUE;
}

BOOL CEvent::ResetEvent() {
    SetSignaled(m_handle, false);
    return TRUE;
}
