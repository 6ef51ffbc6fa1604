// The objects behind waitable handles. All of their state is guarded by the one lock SyncLock(), and
// every change of it is announced on SyncChanged(), so one wait can watch several objects.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/sync.h"

struct SyncObject {
    enum class Start { Running, Suspended, Cancelled };

    bool signaled = false;
    int openHandles = 0;
    // Worker threads only.
    bool isThread = false;
    Start start = Start::Running;
    DWORD exitCode = STILL_ACTIVE;
};

std::mutex& SyncLock();
std::condition_variable& SyncChanged();

// A new handle to the object; the caller holds SyncLock().
HANDLE OpenHandleLocked(const std::shared_ptr<SyncObject>& object);
// The object of an open handle, or null; the caller holds SyncLock().
std::shared_ptr<SyncObject> ObjectOfLocked(HANDLE handle);
