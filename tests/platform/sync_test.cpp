/*
 * Exercises the platform layer's events, handles, critical sections and worker threads, using exit
 * codes and shared flags as evidence. Waits of 0 or 20 milliseconds show that something has not
 * happened yet, while INFINITE waits show that it does happen, so a lost wake-up hangs the test
 * instead of failing an expectation. What a worker wrote is read as its result only after a wait
 * on its handle has succeeded.
 */
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/sync.h"

namespace {

// On Linux each thread has its own niceness, and PRIO_PROCESS with a kernel thread id reads that
// of the calling thread. A process id here would read the main thread's value instead.
int ThreadNice() {
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

// Sets an event when it is destroyed: tells that a thread's body is gone.
struct SetsOnDestruction {
    explicit SetsOnDestruction(CEvent& event) : event(event) {}
    ~SetsOnDestruction() { event.SetEvent(); }
    // Held by reference, so the event must outlive the last owner of this object.
    CEvent& event;
};

TEST(Event, IsManualResetAndTimesOut) {
    CEvent clear;
    CEvent set(TRUE);
    EXPECT_EQ(WaitForSingleObject(clear.Handle(), 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(clear.Handle(), 20), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(set.Handle(), 0), WAIT_OBJECT_0);
    clear.SetEvent();
    EXPECT_EQ(WaitForSingleObject(clear.Handle(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(clear.Handle(), INFINITE), WAIT_OBJECT_0) << "stays set after a wait";
    clear.ResetEvent();
    EXPECT_EQ(WaitForSingleObject(clear.Handle(), 0), WAIT_TIMEOUT);

    const HANDLE both[] = {clear.Handle(), set.Handle()};
    // Only the second handle is set, so a wait for either one returns WAIT_OBJECT_0 plus its
    // index, 1.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_TIMEOUT);
    clear.SetEvent();
    // With both set, the lowest index is reported, which is 0 here.
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, INFINITE), WAIT_OBJECT_0);
}

TEST(Event, WakesAWaitingThread) {
    CEvent go;
    const HANDLE waiter = BeginWorkerThread([&] { return WaitForSingleObject(go.Handle(), INFINITE); });
    ASSERT_NE(waiter, nullptr);
    EXPECT_EQ(WaitForSingleObject(waiter, 20), WAIT_TIMEOUT);
    go.SetEvent();
    EXPECT_EQ(WaitForSingleObject(waiter, INFINITE), WAIT_OBJECT_0);
    // Starts at 1 because the expected code, WAIT_OBJECT_0, is 0: a call that left the variable
    // unwritten must not pass.
    DWORD exitCode = 1;
    EXPECT_TRUE(GetExitCodeThread(waiter, &exitCode));
    EXPECT_EQ(exitCode, WAIT_OBJECT_0);
    EXPECT_TRUE(CloseHandle(waiter));
}

TEST(Handles, ClosedOrForeignHandlesFailWithoutHarm) {
    HANDLE copy = nullptr;
    {
        CEvent event(TRUE);
        ASSERT_TRUE(DuplicateHandle(event.Handle(), &copy));
        EXPECT_NE(copy, event.Handle());
    }
    EXPECT_EQ(WaitForSingleObject(copy, 0), WAIT_OBJECT_0) << "a duplicate keeps the object alive";
    EXPECT_TRUE(CloseHandle(copy));
    // The handle's value is still in the variable, but a second close must recognise it as stale.
    EXPECT_FALSE(CloseHandle(copy));
    int local = 0;
    // A closed handle, a null one and the address of an ordinary variable must be refused alike.
    // The wait is INFINITE, so it has to check the handle before it blocks.
    for (HANDLE bad : {copy, static_cast<HANDLE>(nullptr), static_cast<HANDLE>(&local)}) {
        EXPECT_EQ(WaitForSingleObject(bad, INFINITE), WAIT_FAILED);
        EXPECT_FALSE(CloseHandle(bad));
        EXPECT_EQ(ResumeThread(bad), 0xFFFFFFFFu);
    }
    CEvent event;
    const HANDLE mixed[] = {event.Handle(), copy};
    // One bad handle fails the whole wait at once, although the event beside it is never set and
    // would block for ever.
    EXPECT_EQ(WaitForMultipleObjects(2, mixed, FALSE, INFINITE), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(0, mixed, FALSE, 0), WAIT_FAILED);
    DWORD exitCode = 0;
    EXPECT_FALSE(GetExitCodeThread(event.Handle(), &exitCode)) << "an event is no thread";
}

TEST(CriticalSection, IsReentrantAndExcludesOtherThreads) {
    CCriticalSection section;
    section.Lock();
    {
        CCriticalSectionLock again(section);  // the owner takes it once more
    }
    std::atomic<bool> entered{false};
    const HANDLE other = BeginWorkerThread([&] {
        CCriticalSectionLock lock(section);
        entered = true;
        return DWORD{0};
    });
    ASSERT_NE(other, nullptr);
    // The main thread already owns the section, so its lock depth goes from 1 to 2 and back to 1.
    // The inner Unlock must not let the worker in; only the last one does.
    section.Lock();
    section.Unlock();
    EXPECT_EQ(WaitForSingleObject(other, 20), WAIT_TIMEOUT);
    EXPECT_FALSE(entered);
    section.Unlock();
    EXPECT_EQ(WaitForSingleObject(other, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(entered);
    CloseHandle(other);
}

TEST(WorkerThread, RunsOneNicenessStepLowerAndJoins) {
    const int callerNice = ThreadNice();
    // Outside the niceness range of -20 to 19, so a body that never ran cannot match by chance.
    int workerNice = -100;
    const HANDLE worker = BeginWorkerThread([&] {
        workerNice = ThreadNice();
        return DWORD{42};
    });
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
    // Niceness ends at 19: a caller at 0 gets a worker at 1, and a caller at 19 gets one at 19.
    EXPECT_EQ(workerNice, std::min(callerNice + 1, 19));
    EXPECT_EQ(ThreadNice(), callerNice) << "the caller keeps its own";
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(worker, &exitCode));
    EXPECT_EQ(exitCode, 42u);
    EXPECT_EQ(WaitForSingleObject(worker, 0), WAIT_OBJECT_0) << "stays signalled";
    EXPECT_TRUE(CloseHandle(worker));

    // An exception that leaves the body must end only this thread, with exit code 0xFFFFFFFF, and
    // not terminate the process.
    const HANDLE throwing = BeginWorkerThread([]() -> DWORD { throw std::runtime_error("body failed"); });
    EXPECT_EQ(WaitForSingleObject(throwing, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(throwing, &exitCode));
    EXPECT_EQ(exitCode, 0xFFFFFFFFu);
    CloseHandle(throwing);
    EXPECT_EQ(BeginWorkerThread(WorkerFunction()), nullptr);
}

TEST(WorkerThread, SuspendedThreadRunsOnlyWhenResumed) {
    std::atomic<bool> ran{false};
    const HANDLE worker = BeginWorkerThread(
        [&] {
            ran = true;
            return DWORD{7};
        },
        CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    HANDLE copy = nullptr;
    ASSERT_TRUE(DuplicateHandle(worker, &copy));
    EXPECT_EQ(WaitForSingleObject(copy, 20), WAIT_TIMEOUT);
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(copy, &exitCode));
    EXPECT_EQ(exitCode, STILL_ACTIVE);
    EXPECT_FALSE(ran);
    // The result is the suspend count before the call: 1 here, and 0 below, where the thread has
    // already run. Resuming through the duplicate acts on the same thread as the first handle.
    EXPECT_EQ(ResumeThread(copy), 1u);
    EXPECT_TRUE(CloseHandle(copy));
    EXPECT_EQ(WaitForSingleObject(worker, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(ResumeThread(worker), 0u);
    CloseHandle(worker);
}

TEST(WorkerThread, SuspendedThreadWithEveryHandleClosedNeverRuns) {
    CEvent bodyGone;
    std::atomic<bool> ran{false};
    // The closure shares ownership of the guard, so bodyGone is set when the last copy of the
    // closure is destroyed.
    auto guard = std::make_shared<SetsOnDestruction>(bodyGone);
    const HANDLE worker = BeginWorkerThread(
        [&ran, guard] {
            ran = true;
            return DWORD{0};
        },
        CREATE_SUSPENDED);
    // Drops the test's own share; with it still held, the guard would survive and the INFINITE
    // wait below would not end.
    guard.reset();
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(CloseHandle(worker));
    EXPECT_EQ(WaitForSingleObject(bodyGone.Handle(), INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(ran);
}

}  // namespace
