/*
 * Runs a worker function on a detached thread, with a SyncObject shared between the thread and its
 * handle. BeginWorkerThread opens the handle and starts RunWorker, which waits while the object is
 * Suspended, runs the body, then stores the exit code and signals. SyncLock() guards the shared
 * state, and SyncChanged() wakes the waiters.
 */
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <thread>

#include "platform/sync_object.h"

namespace {

constexpr int kLowestNice = 19;
constexpr DWORD kExitCodeOnException = 0xFFFFFFFF;

pid_t CurrentThreadId() {
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// The calling thread's niceness; a thread's own value, as Linux keeps one per thread.
std::optional<int> CurrentNice() {
    // -1 is also a valid niceness, so errno, cleared first, is what tells a failure from a value.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(CurrentThreadId()));
    if (nice == -1 && errno != 0)
        return std::nullopt;
    return nice;
}

void RunWorker(const std::shared_ptr<SyncObject>& object, const WorkerFunction& body,
               std::optional<int> callerNice) {
    // One step less favoured than the caller: 0 becomes 1, and 19 stays 19.
    if (callerNice) {
        // A failure leaves the thread at the caller's niceness, which is still a working thread.
        setpriority(PRIO_PROCESS, static_cast<id_t>(CurrentThreadId()),
                    std::min(*callerNice + 1, kLowestNice));
    }
    bool run;
    {
        std::unique_lock<std::mutex> lock(SyncLock());
        SyncChanged().wait(lock, [&] { return object->start != SyncObject::Start::Suspended; });
        run = object->start == SyncObject::Start::Running;
    }
    DWORD exitCode = 0;
    if (run) {
        // An exception that left the thread's function would end the whole process.
        try {
            exitCode = body();
        } catch (...) {
            exitCode = kExitCodeOnException;
        }
    }
    std::lock_guard<std::mutex> guard(SyncLock());
    // Code and signal change under one lock, so whoever sees the object signaled there reads the
    // final code.
    object->exitCode = exitCode;
    object->signaled = true;
    SyncChanged().notify_all();
}

// The thread object of an open thread handle, or null; the caller holds SyncLock().
std::shared_ptr<SyncObject> ThreadOfLocked(HANDLE handle) {
    auto object = ObjectOfLocked(handle);
    return object && object->isThread ? object : nullptr;
}

}  // namespace

HANDLE BeginWorkerThread(WorkerFunction body, DWORD flags) {
    if (!body)
        return nullptr;
    auto object = std::make_shared<SyncObject>();
    object->isThread = true;
    object->start = (flags & CREATE_SUSPENDED) ? SyncObject::Start::Suspended : SyncObject::Start::Running;
    HANDLE handle;
    {
        std::lock_guard<std::mutex> guard(SyncLock());
        handle = OpenHandleLocked(object);
    }
    try {
        // CurrentNice() is evaluated here, on the calling thread, before the new one exists. If
        // the thread cannot start, the handle opened above is closed again.
        std::thread(RunWorker, object, std::move(body), CurrentNice()).detach();
    } catch (...) {
        CloseHandle(handle);
        return nullptr;
    }
    return handle;
}

// Returns 1 when this call started the thread, 0 when it was not suspended, and 0xFFFFFFFF when
// the handle is not an open thread handle.
DWORD ResumeThread(HANDLE thread) {
    std::lock_guard<std::mutex> guard(SyncLock());
    const auto object = ThreadOfLocked(thread);
    if (!object)
        return 0xFFFFFFFF;
    if (object->start != SyncObject::Start::Suspended)
        return 0;
    object->start = SyncObject::Start::Running;
    SyncChanged().notify_all();
    return 1;
}

BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode) {
    if (!exitCode)
        return FALSE;
    std::lock_guard<std::mutex> guard(SyncLock());
    const auto object = ThreadOfLocked(thread);
    if (!object)
        return FALSE;
    *exitCode = object->exitCode;
    return TRUE;
}
