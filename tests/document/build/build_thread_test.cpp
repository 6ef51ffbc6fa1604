/*
 * Checks the life of a background build: starting, pausing, resuming, breaking, and the delivery
 * of counts and results to the test's thread. A scripted body runs on the worker, and what it
 * reports reaches the recorded vectors only while the test pumps the event loop. The tests use
 * this gap to leave notifications undelivered, then pause, stop or restart and pump to see which
 * ones survive. Bodies either report until told to stop or hold the worker on a promise, which
 * fixes where the worker is when the test acts.
 */
#include "document/build_thread.h"

#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "tests/document/build/build_task_fixture.h"

namespace {

using namespace std::chrono_literals;

// Members are destroyed in reverse order, so the task stops its worker before the window it
// notifies goes away. Keep window declared first.
class BuildThreadTest : public ::testing::Test {
  protected:
    void SetUp() override { CoreApp(); }
    QObject window;
    ScriptedTask task;
};

// A body that reports counts until it is told to stop.
std::int32_t ReportUntilBroken(ScriptedTask& t) {
    // The only way out is a false answer from the checkpoint, so a test using this body has to
    // stop the build.
    for (std::int32_t i = 0;; ++i)
        if (!t.Report(i))
            return 0;
}

// A body that holds the worker until release is set, then returns result.
auto HeldUntil(std::promise<void>& release, std::int32_t result) {
    // A shared future can be copied, which the lambda needs in order to be stored in the
    // std::function body; a plain future can only be moved.
    std::shared_future<void> released = release.get_future().share();
    return [released, result](ScriptedTask&) {
        released.wait();
        return result;
    };
}

TEST_F(BuildThreadTest, FinishedBuildReportsResultOnceAndIsIdle) {
    task.body = [](ScriptedTask& t) {
        t.Report(-3);
        for (std::int32_t i = 1; i <= 3; ++i) t.Report(i);
        return -1;
    };
    // Starts as true so that the check below also fails if OnDone is not called.
    bool runningInDone = true;
    task.onDone = [&](std::int32_t) { runningInDone = task.IsRunning(); };
    ASSERT_TRUE(task.Start(&window));
    EXPECT_TRUE(task.IsRunning());
    ASSERT_TRUE(PumpUntil([&] { return !task.results.empty(); }));
    // Pumps once more after the result has arrived, so a second completion would show up in
    // results.
    PumpQueued();
    EXPECT_EQ(task.results, std::vector<std::int32_t>{-1});
    EXPECT_FALSE(runningInDone);
    EXPECT_FALSE(task.GetThread().IsHooked());
    ASSERT_FALSE(task.progress.empty());
    // Only the first and last counts are checked, because those between may be merged.
    EXPECT_EQ(task.progress.front(), -3);
    EXPECT_EQ(task.progress.back(), 3);
}

TEST_F(BuildThreadTest, OnDoneMayStartTheNextBuild) {
    int builds = 0;
    task.body = [&](ScriptedTask&) { return ++builds; };
    task.onDone = [&](std::int32_t result) {
        // Results 1 and 2 each start another build from inside OnDone and 3 does not, which ends
        // the chain at three results.
        if (result < 3) {
            EXPECT_TRUE(task.Start(&window));
        }
    };
    ASSERT_TRUE(task.Start(&window));
    ASSERT_TRUE(PumpUntil([&] { return task.results.size() == 3; }));
    EXPECT_EQ(task.results, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_FALSE(task.IsRunning());
}

TEST_F(BuildThreadTest, StartWhileRunningIsRefused) {
    task.body = ReportUntilBroken;
    ASSERT_TRUE(task.Start(&window));
    EXPECT_FALSE(task.Start(&window));
    EXPECT_TRUE(task.IsRunning());
    task.Stop();
    EXPECT_FALSE(task.IsRunning());
}

TEST_F(BuildThreadTest, BreakDuringPauseEndsTheBuildAndSendsNothing) {
    task.body = ReportUntilBroken;
    ASSERT_TRUE(task.Start(&window));
    task.Pause();
    EXPECT_TRUE(task.IsPaused());
    // The worker is waiting in its checkpoint here; Stop has to wake it with the answer false,
    // which lastCheckpoint then shows.
    task.Stop();
    EXPECT_FALSE(task.IsRunning());
    EXPECT_FALSE(task.lastCheckpoint);
    EXPECT_FALSE(task.IsPaused());
    // The event loop has not run since Start, so counts reported before the pause would be
    // delivered now if Stop had left them valid.
    PumpQueued();
    EXPECT_TRUE(task.results.empty());
    EXPECT_TRUE(task.progress.empty());
}

TEST_F(BuildThreadTest, ProgressArrivingWhilePausedIsDropped) {
    std::atomic<int> reported{0};
    task.body = [&](ScriptedTask& t) {
        for (std::int32_t i = 0;; ++i) {
            if (!t.Report(i))
                return 0;
            ++reported;
        }
    };
    ASSERT_TRUE(task.Start(&window));
    while (reported < 100) std::this_thread::yield();
    // At least 100 counts have been reported by now without this thread running its event loop, so
    // the pump below tests notifications sent before the pause as well.
    task.Pause();
    PumpQueued();
    EXPECT_TRUE(task.progress.empty());
    task.Resume();
    EXPECT_FALSE(task.IsPaused());
    ASSERT_TRUE(PumpUntil([&] { return !task.progress.empty(); }));
    task.Stop();
}

TEST_F(BuildThreadTest, PauseAfterResumeWaitsForNewAcknowledgement) {
    task.body = ReportUntilBroken;
    ASSERT_TRUE(task.Start(&window));
    // Many rounds let Pause meet the worker at different points between checkpoints. An
    // acknowledgement mix-up would show as a hang.
    for (int i = 0; i < 200; ++i) {
        task.Pause();  // each must return: the worker acknowledges again
        ASSERT_TRUE(task.IsPaused());
        task.Resume();
    }
    task.Pause();
    task.Stop();
    EXPECT_FALSE(task.IsRunning());
}

TEST_F(BuildThreadTest, SecondPauseOfAPausedBuildReturnsAtOnce) {
    task.body = ReportUntilBroken;
    ASSERT_TRUE(task.Start(&window));
    task.Pause();
    // The second Pause runs on its own thread so that a hang becomes a failed check. The future's
    // destructor waits for that thread, which is why Stop comes before the expectation.
    auto second = std::async(std::launch::async, [&] { task.Pause(); });
    const bool returned = second.wait_for(2s) == std::future_status::ready;
    task.Stop();  // also ends a second Pause that still waits
    EXPECT_TRUE(returned);
}

TEST_F(BuildThreadTest, PauseReturnsWhenWorkerEndsWithoutCheckpoint) {
    std::promise<void> release;
    // This body makes no checkpoint, so the end of the worker is the only event that can let Pause
    // return.
    task.body = HeldUntil(release, 0);
    ASSERT_TRUE(task.Start(&window));
    // The delay makes it likely that Pause is already waiting when the worker is released.
    std::thread releaser([&] {
        std::this_thread::sleep_for(20ms);
        release.set_value();
    });
    task.Pause();  // must not wait for ever
    releaser.join();
    ASSERT_TRUE(PumpUntil([&] { return !task.results.empty(); }));
    // The pause outlives the ended build: the next one starts paused until resumed.
    EXPECT_TRUE(task.IsPaused());
    // Gives 5 when the checkpoint lets the build go on and 6 when it is told to break, so the
    // result shows that Resume did not end it.
    task.body = [](ScriptedTask& t) { return t.Report(7) ? 5 : 6; };
    ASSERT_TRUE(task.Start(&window));
    task.Resume();
    ASSERT_TRUE(PumpUntil([&] { return task.results.size() == 2; }));
    EXPECT_EQ(task.results.back(), 5);
}

TEST_F(BuildThreadTest, BrokenBuildNotificationsNeverReachTheNext) {
    std::atomic<bool> firstEnded{false};
    // The body ignores the checkpoint's answers and runs to its end, leaving both counts and a
    // completion behind.
    task.body = [&](ScriptedTask& t) {
        for (std::int32_t i = 0; i < 50; ++i) t.Report(i);
        firstEnded = true;
        return 0;
    };
    ASSERT_TRUE(task.Start(&window));
    while (!firstEnded) std::this_thread::yield();
    std::this_thread::sleep_for(5ms);  // its completion is queued by now
    task.Stop();

    std::promise<void> release;
    // The second build is held and reports nothing, so whatever the next pump delivers could only
    // come from the first.
    task.body = HeldUntil(release, 9);
    ASSERT_TRUE(task.Start(&window));
    PumpQueued();
    EXPECT_TRUE(task.results.empty());
    EXPECT_TRUE(task.progress.empty());
    EXPECT_TRUE(task.IsRunning());
    release.set_value();
    ASSERT_TRUE(PumpUntil([&] { return !task.results.empty(); }));
    EXPECT_EQ(task.results, std::vector<std::int32_t>{9});
}

// Phases and the completion keep their own notification and their order in both modes; coalescing
// only merges consecutive counts, and the last count of every phase survives.
TEST_F(BuildThreadTest, PhasesAndCountsArriveInOrder) {
    for (const bool coalesce : {false, true}) {
        SCOPED_TRACE(coalesce ? "coalesced" : "one notification per count");
        task.progress.clear();
        task.results.clear();
        task.GetThread().SetCoalesceProgress(coalesce);
        task.body = [](ScriptedTask& t) {
            for (std::int32_t total : {10, 5}) {
                t.Report(-total);
                for (std::int32_t i = 0; i <= total; ++i) t.Report(i);
            }
            return 0;
        };
        ASSERT_TRUE(task.Start(&window));
        ASSERT_TRUE(PumpUntil([&] { return !task.results.empty(); }));
        std::vector<std::int32_t> phases;
        for (std::size_t i = 0; i < task.progress.size(); ++i) {
            if (task.progress[i] < 0) {
                if (i > 0) {
                    // A new phase must directly follow the full count of the one before: when -5
                    // arrives, phases ends in -10, so the previous entry has to be 10.
                    EXPECT_EQ(task.progress[i - 1], phases.empty() ? 0 : -phases.back());
                }
                phases.push_back(task.progress[i]);
            } else if (i > 0) {
                EXPECT_GT(task.progress[i], task.progress[i - 1]);
            }
        }
        EXPECT_EQ(phases, (std::vector<std::int32_t>{-10, -5}));
        EXPECT_EQ(task.progress.back(), 5);
        if (!coalesce) {
            // Two phase marks, the counts 0 to 10 and the counts 0 to 5 make 19 notifications.
            // Coalescing may give fewer, so the number is checked only without it.
            EXPECT_EQ(task.progress.size(), 2u + 11u + 6u);
        }
        EXPECT_EQ(task.GetThread().GetPendingNotifications(), 0);
    }
}

TEST_F(BuildThreadTest, WorkerRunsOneNicenessStepBelowItsStarter) {
    errno = 0;
    const int starter = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    // Lies outside the niceness range of -20 to 19, so a body that did not run cannot pass by
    // chance.
    std::atomic<int> worker{-100};
    task.body = [&](ScriptedTask&) {
        worker = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        return 0;
    };
    ASSERT_TRUE(task.Start(&window));
    ASSERT_TRUE(PumpUntil([&] { return !task.results.empty(); }));
    // Niceness ends at 19: a starter at 5 gives 6, but one at 19 stays at 19.
    EXPECT_EQ(worker, std::min(starter + 1, 19));
}

TEST_F(BuildThreadTest, TwoTasksOnOneWindowGetTheirOwnNotifications) {
    ScriptedTask other;
    // The two tasks use different counts and results, so a notification delivered to the wrong one
    // shows as a wrong value.
    task.body = [](ScriptedTask& t) { return t.Report(1) ? 11 : -1; };
    other.body = [](ScriptedTask& t) { return t.Report(2) ? 22 : -1; };
    ASSERT_TRUE(task.Start(&window));
    ASSERT_TRUE(other.Start(&window));
    ASSERT_TRUE(PumpUntil([&] { return !task.results.empty() && !other.results.empty(); }));
    EXPECT_EQ(task.results, std::vector<std::int32_t>{11});
    EXPECT_EQ(other.results, std::vector<std::int32_t>{22});
    EXPECT_EQ(task.progress, std::vector<std::int32_t>{1});
    EXPECT_EQ(other.progress, std::vector<std::int32_t>{2});
}

TEST_F(BuildThreadTest, DestroyingTheWindowBreaksTheBuild) {
    auto target = std::make_unique<QObject>();
    task.body = ReportUntilBroken;
    ASSERT_TRUE(task.Start(target.get()));
    // The build must have ended by the time the destructor returns, since the checks that follow
    // come before any pumping.
    target.reset();
    EXPECT_FALSE(task.IsRunning());
    EXPECT_FALSE(task.lastCheckpoint);
    PumpQueued();
    EXPECT_TRUE(task.results.empty());
}

TEST_F(BuildThreadTest, StartWithoutWindowRunsAndSendsNothing) {
    task.body = [](ScriptedTask& t) { return t.Report(1) ? 0 : -1; };
    ASSERT_TRUE(task.Start(nullptr));
    PumpQueued();
    task.Stop();
    EXPECT_TRUE(task.results.empty());
    EXPECT_FALSE(task.IsRunning());
}

}  // namespace
