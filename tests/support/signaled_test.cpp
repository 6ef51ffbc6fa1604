/*
 * Checks IsSignaled with an event before and after it is set, with a finished thread, and with a
 * closed and a null handle, which must both throw.
 */
#include <gtest/gtest.h>

#include "support/signaled.h"

namespace {

TEST(IsSignaled, TellsSetFromClearAndThrowsForAClosedHandle) {
    CEvent event;
    EXPECT_FALSE(IsSignaled(event.Handle()));
    event.SetEvent();
    EXPECT_TRUE(IsSignaled(event.Handle()));

    const HANDLE thread = BeginWorkerThread([] { return DWORD{0}; });
    ASSERT_NE(thread, nullptr);
    // A thread's handle becomes signaled when the thread ends, so this wait makes the next check
    // independent of timing.
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(IsSignaled(thread));
    ASSERT_TRUE(CloseHandle(thread));

    try {
        IsSignaled(thread);
        ADD_FAILURE() << "no exception for a closed handle";
    } catch (SignalWaitError error) {
        EXPECT_EQ(error, 0xFFFFFFFFul);
    }
    EXPECT_THROW(IsSignaled(nullptr), SignalWaitError);
}

}  // namespace
