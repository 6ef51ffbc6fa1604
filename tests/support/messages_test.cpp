/*
 * Checks the message pump on real thread queues, then the message boxes and string resources. A
 * recorder takes the dispatcher's place, so the tests see which messages were handed out and in
 * what order, while the fixture supplies the strings and the answer and records the boxes shown.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/message_queue.h"
#include "support/formatting.h"
#include "support/message_boxes.h"
#include "tests/support/string_table_fixture.h"

namespace {

// Records what DispatchMessageA hands out, for the length of one test.
class DispatchRecorder {
  public:
    DispatchRecorder() {
        // The dispatcher holds a pointer to this object, so the destructor must put the previous
        // one back before the object is gone.
        m_previous = SetMessageDispatcher([this](const MSG& message) {
            dispatched.push_back(message.message);
            return LRESULT{0};
        });
    }
    ~DispatchRecorder() { SetMessageDispatcher(m_previous); }

    std::vector<UINT> dispatched;

  private:
    MessageDispatcher m_previous;
};

// Posts to the queue of the thread that calls it, which is what lets the second thread below fill
// its own.
void Post(UINT message) {
    ASSERT_TRUE(PostThreadMessageA(CurrentMessageThreadId(), message, 0, 0));
}

TEST(PumpMessages, StopsAtQuitAndLeavesTheRestQueued) {
    DispatchRecorder recorder;
    EXPECT_FALSE(PumpMessages());

    Post(WM_USER + 1);
    Post(WM_QUIT);
    Post(WM_USER + 3);
    // True means that WM_QUIT was met. It is taken off the queue without being dispatched, and the
    // message behind it waits for the next call.
    EXPECT_TRUE(PumpMessages());
    EXPECT_EQ(recorder.dispatched, std::vector<UINT>{WM_USER + 1});

    MSG left{};
    // PM_NOREMOVE only looks, so the pump below still finds the message.
    ASSERT_TRUE(PeekMessageA(&left, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(left.message, WM_USER + 3u);
    EXPECT_FALSE(PumpMessages());
    EXPECT_EQ(recorder.dispatched, (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
    EXPECT_FALSE(PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE));
}

TEST(PumpMessages, QueuesArePerThreadAndTheHookRunsOnAnEmptyQueue) {
    DispatchRecorder recorder;
    DWORD otherId = 0;
    bool otherSawOwnMessage = false;
    std::thread other([&] {
        otherId = CurrentMessageThreadId();
        Post(WM_USER + 7);
        MSG message{};
        otherSawOwnMessage =
            PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && message.message == WM_USER + 7;
    });
    // The thread writes to locals of this test, so they may be read only after the join.
    other.join();
    EXPECT_TRUE(otherSawOwnMessage);
    EXPECT_NE(otherId, CurrentMessageThreadId());
    EXPECT_FALSE(PostThreadMessageA(otherId, WM_USER, 0, 0));  // that thread and its queue are gone

    int hookRuns = 0;
    // The first pump finds an empty queue, runs the hook and gets the quit it posts. The second
    // runs the hook again, gets nothing and returns false, which makes two runs.
    const PumpHook previous = SetPumpHook([&] {
        if (++hookRuns == 1)
            PostQuitMessage(0);
    });
    EXPECT_TRUE(PumpMessages());  // the hook delivered WM_QUIT
    EXPECT_FALSE(PumpMessages());
    SetPumpHook(previous);
    EXPECT_EQ(hookRuns, 2);
    EXPECT_TRUE(recorder.dispatched.empty());
}

using MessageBoxes = StringTableFixture;

TEST_F(MessageBoxes, ShowStringResourcesAndPumpAfterwards) {
    strings[61440] = "Too complex script!";
    answer = IDCANCEL;
    DispatchRecorder recorder;
    Post(WM_USER);

    EXPECT_EQ(ErrorBoxFromId(61440), IDCANCEL);
    EXPECT_EQ(recorder.dispatched, std::vector<UINT>{WM_USER});
    // The answer is set to IDCANCEL, so IDNO can only come from the path that shows no box.
    EXPECT_EQ(MessageBoxFromId(MB_YESNO, 61441), IDNO);  // missing: nothing shown
    EXPECT_EQ(ErrorBoxFromId(61441), IDNO);
    EXPECT_EQ(ErrorBox("Can't load this file!"), IDCANCEL);
    EXPECT_EQ(MessageBoxPump(MB_OKCANCEL, nullptr), IDCANCEL);

    // Of the five calls, the two with the missing id leave no record; a null text is shown as an
    // empty one.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, "Too complex script!");
    EXPECT_EQ(shown[0].type, 16u);
    EXPECT_EQ(shown[1].text, "Can't load this file!");
    EXPECT_EQ(shown[1].type, 16u);
    EXPECT_EQ(shown[2].text, "");
    EXPECT_EQ(shown[2].type, MB_OKCANCEL);
}

using StringResources = StringTableFixture;

TEST_F(StringResources, LoadAndFormatResources) {
    strings[100] = "%d%% done";
    strings[101] = "https://example.org/manual";
    strings[102] = std::string(5000, 'r') + "%s";

    EXPECT_EQ(FormatResource(100, 40), "40% done");
    // The result is cut at 4095 characters, before the place where "tail" would go.
    EXPECT_EQ(FormatResource(102, "tail"), std::string(4095, 'r'));
    // The inner handler checks the thrown value and throws it on, so that EXPECT_THROW can check
    // the type.
    EXPECT_THROW(
        try { FormatResource(103); } catch (int code) {
            EXPECT_EQ(code, 1);
            throw;
        },
        int);

    EXPECT_EQ(LoadStdString(101), "https://example.org/manual");
    EXPECT_EQ(LoadStdString(103), "");

    char buffer[6];
    // Six bytes hold five characters and the closing zero. A missing id also writes, emptying the
    // buffer that still held "https".
    EXPECT_EQ(LoadStringA(101, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "https");
    EXPECT_EQ(LoadStringA(103, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
