// Threads and waits: waitable handles, a manual-reset event, a re-entrant lock and worker threads.
// A handle names a waitable object: an event, or a worker thread, which is signalled once it has ended.
// Each handle is closed once with CloseHandle; the object lives while any handle to it (or the running
// thread itself) does. Handle values are never reused, so a closed handle stays invalid.
#pragma once

#include <functional>
#include <mutex>

#include "platform/types.h"

using HANDLE = void*;

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr DWORD CREATE_SUSPENDED = 0x4;

// WAIT_OBJECT_0 once the object is signalled, WAIT_TIMEOUT when the time ran out first (0: just test),
// WAIT_FAILED for a handle that is not open.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

// Waits until one of the objects (waitAll: every one) is signalled. WAIT_OBJECT_0 + the index of the
// first signalled object (WAIT_OBJECT_0 when waitAll), WAIT_TIMEOUT, or WAIT_FAILED for a count of 0 or
// above MAXIMUM_WAIT_OBJECTS or a handle that is not open.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// FALSE for a handle that is not open.
BOOL CloseHandle(HANDLE handle);

// A second handle to the same object, to be closed on its own. FALSE for a handle that is not open.
BOOL DuplicateHandle(HANDLE source, HANDLE* target);

// A manual-reset event: it stays set until it is reset.
class CEvent {
  public:
    explicit CEvent(BOOL initiallySet = FALSE);
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    BOOL SetEvent();
    BOOL ResetEvent();
    // The event's own handle, valid while the event lives; do not close it.
    HANDLE Handle() const { return m_handle; }

  private:
    HANDLE m_handle;
};

// A lock that the thread holding it may take again; each Lock is matched by one Unlock.
class CCriticalSection {
  public:
    BOOL Lock() {
        m_mutex.lock();
        return TRUE;
    }
    BOOL Unlock() {
        m_mutex.unlock();
        return TRUE;
    }

  private:
    std::recursive_mutex m_mutex;
};

// Holds a critical section for its own lifetime.
class CCriticalSectionLock {
  public:
    explicit CCriticalSectionLock(CCriticalSection& section) : m_section(section) { m_section.Lock(); }
    ~CCriticalSectionLock() { m_section.Unlock(); }
    CCriticalSectionLock(const CCriticalSectionLock&) = delete;
    CCriticalSectionLock& operator=(const CCriticalSectionLock&) = delete;

  private:
    CCriticalSection& m_section;
};

// The body of a worker thread; its result becomes the thread's exit code.
using WorkerFunction = std::function<DWORD()>;

// Starts body on a new thread that runs one niceness step below the calling thread, and returns a handle
// that is signalled when the thread has ended (so waiting on it joins the thread); null when no thread
// can be started. With CREATE_SUSPENDED the body waits for ResumeThread; a suspended thread whose every
// handle is closed ends without running its body. A body that throws ends the thread with exit code
// 0xFFFFFFFF.
HANDLE BeginWorkerThread(WorkerFunction body, DWORD flags = 0);

// Lets a suspended thread run. The previous suspend count (1 or 0), or 0xFFFFFFFF for a handle that is
// not an open thread handle.
DWORD ResumeThread(HANDLE thread);

// STILL_ACTIVE until the thread has ended, then its exit code. FALSE for a handle that is not an open
// thread handle.
BOOL GetExitCodeThread(HANDLE thread, DWORD* exitCode);
