/*
 * Tests hooks that see a QObject's events before the object does. Hooks on the same object form a
 * chain: an event goes to the newest hook first, DefaultProc hands it on to the next older one and
 * finally to the object's own event(), and a hook that returns true without calling DefaultProc
 * ends the journey. The chains are kept in one registry shared by the whole process. The tests
 * follow a probe event through the chain by means of a log and counters, and check what is left
 * when hooks or objects go away in different orders.
 */
#include "framework/window_hook.h"

#include <QEvent>
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/window_hook_registry.h"
#include "tests/framework/core_app.h"

namespace {

// An event type of its own, so that other events Qt may send to the objects do not get into the
// log or the counters.
const QEvent::Type kProbe = static_cast<QEvent::Type>(QEvent::registerEventType());

// The object's own handling: counts the probe events that reach it.
class CountingObject : public QObject {
  public:
    int ownHandled = 0;
    bool event(QEvent* e) override {
        if (e->type() == kProbe)
            ++ownHandled;
        return QObject::event(e);
    }
};

// Records its name into a shared log and passes the event on unless told to consume it.
class LoggingHook : public CWindowHook {
  public:
    LoggingHook(std::string name, std::vector<std::string>& log, bool consume = false)
        : m_name(std::move(name)), m_log(log), m_consume(consume) {}

  protected:
    bool HookProc(QEvent* e) override {
        if (e->type() != kProbe)
            return DefaultProc(e);
        // Logged before DefaultProc is called, because that call runs the older hooks, and the log
        // is to show newest first.
        m_log.push_back(m_name);
        return m_consume ? true : DefaultProc(e);
    }

  private:
    std::string m_name;
    // A reference to the fixture's log, which must outlive the hook. The fixture does outlive the
    // hooks made in a test body.
    std::vector<std::string>& m_log;
    bool m_consume;
};

void Probe(QObject& target) {
    QEvent e(kProbe);
    // sendEvent delivers before it returns, so the event can live on the stack and the log can be
    // checked right after the call.
    QCoreApplication::sendEvent(&target, &e);
}

class WindowHookTest : public ::testing::Test {
  protected:
    // Sending events needs an application object. CoreApp creates it on the first call and returns
    // the same one for later tests.
    void SetUp() override { CoreApp(); }
    std::vector<std::string> log;
};

TEST_F(WindowHookTest, NewestHookSeesFirstThenOlderThenObject) {
    CountingObject window;
    LoggingHook older("older", log), newer("newer", log);
    EXPECT_TRUE(older.HookWindow(&window));
    EXPECT_TRUE(newer.HookWindow(&window));
    Probe(window);
    EXPECT_EQ(log, (std::vector<std::string>{"newer", "older"}));
    EXPECT_EQ(window.ownHandled, 1);
    EXPECT_EQ(CWindowHookRegistry::Instance().FindFirstHook(&window), &newer);
}

TEST_F(WindowHookTest, ConsumedEventStopsTheChain) {
    CountingObject window;
    LoggingHook older("older", log), newer("newer", log, /*consume=*/true);
    older.HookWindow(&window);
    newer.HookWindow(&window);
    Probe(window);
    EXPECT_EQ(log, (std::vector<std::string>{"newer"}));
    EXPECT_EQ(window.ownHandled, 0);
}

// Removing either hook first leaves the other working; removing the last gives the object back.
TEST_F(WindowHookTest, BothRemovalOrders) {
    for (const bool newerFirst : {true, false}) {
        SCOPED_TRACE(newerFirst ? "newer removed first" : "older removed first");
        // Both rounds share the fixture's log, and entries from the first would upset the
        // comparisons in the second.
        log.clear();
        CountingObject window;
        LoggingHook older("older", log), newer("newer", log);
        older.HookWindow(&window);
        newer.HookWindow(&window);
        LoggingHook& first = newerFirst ? newer : older;
        LoggingHook& second = newerFirst ? older : newer;
        first.UnhookWindow();
        EXPECT_FALSE(first.IsHooked());
        EXPECT_TRUE(second.IsHooked());
        Probe(window);
        EXPECT_EQ(log, (std::vector<std::string>{newerFirst ? "older" : "newer"}));

        second.UnhookWindow();
        EXPECT_EQ(CWindowHookRegistry::Instance().FindFirstHook(&window), nullptr);
        Probe(window);
        // Still the single entry from the first probe: with both hooks off, the second probe went
        // straight to the object. The object handled both probes, hence 2 below.
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(window.ownHandled, 2);
    }
}

TEST_F(WindowHookTest, HookingTwiceIgnoredAndUnhookingOffHarmless) {
    CountingObject window, other;
    LoggingHook hook("hook", log);
    EXPECT_TRUE(hook.UnhookWindow());
    EXPECT_TRUE(hook.HookWindow(&window));
    EXPECT_TRUE(hook.HookWindow(&window));
    // True here does not mean that the hook moved: it stays on the first window, and the probe
    // sent to the other one leaves no entry in the log.
    EXPECT_TRUE(hook.HookWindow(&other));
    EXPECT_EQ(hook.GetHookedWindow(), &window);
    Probe(window);
    Probe(other);
    // One entry also shows that the repeated HookWindow did not put the hook into the chain twice.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(WindowHookTest, DestroyingTheObjectUnhooksEveryHook) {
    auto window = std::make_unique<CountingObject>();
    auto older = std::make_unique<LoggingHook>("older", log);
    LoggingHook newer("newer", log);
    older->HookWindow(window.get());
    newer.HookWindow(window.get());
    // Compared as a difference because the registry is shared. It counts windows and not hooks, so
    // losing this window with its two hooks lowers the number by 1.
    const std::size_t hookedBefore = CWindowHookRegistry::Instance().HookedWindowCount();
    window.reset();
    EXPECT_FALSE(older->IsHooked());
    EXPECT_FALSE(newer.IsHooked());
    EXPECT_EQ(CWindowHookRegistry::Instance().HookedWindowCount(), hookedBefore - 1);
    older.reset();  // deleting a hook later does nothing more
    EXPECT_TRUE(newer.UnhookWindow());
}

// Told of the end before it is taken off, and still hooked at that moment.
class DestroyWatchingHook : public LoggingHook {
  public:
    using LoggingHook::LoggingHook;
    bool hookedWhenTold = false;

  protected:
    // Samples the state during the callback, since by the time the test can look the hook has
    // already been taken off.
    void OnWindowDestroyed() override { hookedWhenTold = IsHooked(); }
};

TEST_F(WindowHookTest, HooksAreToldWhenTheObjectGoesAway) {
    auto window = std::make_unique<CountingObject>();
    DestroyWatchingHook hook("hook", log);
    hook.HookWindow(window.get());
    window.reset();
    EXPECT_TRUE(hook.hookedWhenTold);
    EXPECT_FALSE(hook.IsHooked());
}

// The inner block ends the newer hook's life while it is still hooked. Its destruction must unlink
// it, or the probe would reach an object that no longer exists.
TEST_F(WindowHookTest, DestroyingAHookTakesItOffTheChain) {
    CountingObject window;
    LoggingHook older("older", log);
    older.HookWindow(&window);
    {
        LoggingHook newer("newer", log);
        newer.HookWindow(&window);
    }
    Probe(window);
    EXPECT_EQ(log, (std::vector<std::string>{"older"}));
}

// A hook that takes itself off while it handles an event: the shared filter outlives the dispatch.
class SelfRemovingHook : public CWindowHook {
  public:
    int seen = 0;

  protected:
    bool HookProc(QEvent* e) override {
        if (e->type() != kProbe)
            return DefaultProc(e);
        ++seen;
        // Leaves the chain in the middle of the dispatch that is calling this hook. Returning true
        // afterwards consumes the event, so the object does not see it.
        UnhookWindow();
        return true;
    }
};

TEST_F(WindowHookTest, HookMayUnhookItselfWhileHandling) {
    CountingObject window;
    SelfRemovingHook hook;
    hook.HookWindow(&window);
    Probe(window);
    Probe(window);
    EXPECT_EQ(hook.seen, 1);
    // The first probe was consumed by the hook and the second found no hook, so just one reached
    // the object.
    EXPECT_EQ(window.ownHandled, 1);
    // Taking itself off during an event must leave the hook usable, so it is attached again and
    // sees the third probe.
    EXPECT_TRUE(hook.HookWindow(&window));
    Probe(window);
    EXPECT_EQ(hook.seen, 2);
}

}  // namespace
