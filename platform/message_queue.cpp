/*
 * Gives each thread that asks for one a message queue and lets other threads post into it by
 * thread id. A process-wide registry maps ids to queues and holds the dispatcher and the pump
 * hook; its lock guards all three, while each queue's own lock guards its messages.
 * PostThreadMessageA finds the queue through the registry, whereas PeekMessageA goes straight to
 * the calling thread's own. Installed functions run as copies, with neither lock held.
 */
#include "platform/message_queue.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace {

struct Queue {
    std::mutex lock;
    std::deque<MSG> messages;
};

struct Registry {
    std::mutex lock;
    std::map<DWORD, std::shared_ptr<Queue>> queues;
    MessageDispatcher dispatcher;
    PumpHook pumpHook;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;  // outlives every thread's queue registration
    return *registry;
}

// A copy of one of the installed functions, taken under the registry's lock so that it may run
// without it.
template <class Function>
Function InstalledFunction(Function Registry::*which) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    return registry.*which;
}

// Installs function in place of one of the installed functions; returns the one it replaces.
template <class Function>
Function InstallFunction(Function Registry::*which, Function function) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    return std::exchange(registry.*which, std::move(function));
}

// Registers the calling thread's queue on first use and removes it when the thread ends.
struct ThreadQueue {
    DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();

    ThreadQueue() {
        Registry& registry = TheRegistry();
        std::lock_guard guard(registry.lock);
        registry.queues[id] = queue;
    }
    ~ThreadQueue() {
        Registry& registry = TheRegistry();
        std::lock_guard guard(registry.lock);
        registry.queues.erase(id);
    }
};

ThreadQueue& CallingThreadQueue() {
    thread_local ThreadQueue queue;
    return queue;
}

// Without PM_REMOVE the message is copied but stays first, so the next look returns it again.
bool TakeFront(Queue& queue, MSG* message, UINT removeFlags) {
    std::lock_guard guard(queue.lock);
    if (queue.messages.empty())
        return false;
    *message = queue.messages.front();
    if (removeFlags & PM_REMOVE)
        queue.messages.pop_front();
    return true;
}

// The flag is per thread: a hook that itself calls PeekMessageA on an empty queue finds it set and
// returns here, instead of starting the hook again without end.
void RunPumpHook() {
    thread_local bool running = false;
    if (running)
        return;
    const PumpHook hook = InstalledFunction(&Registry::pumpHook);
    if (!hook)
        return;
    running = true;
    hook();
    running = false;
}

}  // namespace

DWORD CurrentMessageThreadId() {
    return CallingThreadQueue().id;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<Queue> queue;
    {
        Registry& registry = TheRegistry();
        std::lock_guard guard(registry.lock);
        const auto found = registry.queues.find(threadId);
        if (found == registry.queues.end())
            return FALSE;
        // The shared pointer keeps the queue alive once the registry is unlocked, even if its
        // thread ends and erases the entry before the message is appended.
        queue = found->second;
    }
    std::lock_guard guard(queue->lock);
    queue->messages.push_back(MSG{nullptr, message, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    // Asking for the id creates the queue if need be, so the post finds it registered.
    PostThreadMessageA(CurrentMessageThreadId(), WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

BOOL PeekMessageA(MSG* message, void* /*window*/, UINT /*filterMin*/, UINT /*filterMax*/, UINT removeFlags) {
    if (message == nullptr)
        return FALSE;
    Queue& queue = *CallingThreadQueue().queue;
    if (TakeFront(queue, message, removeFlags))
        return TRUE;
    // TakeFront has dropped the queue's lock by now, so the hook can post to this same queue; the
    // second look then finds its message.
    RunPumpHook();
    return TakeFront(queue, message, removeFlags) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* /*message*/) {
    return FALSE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (message == nullptr)
        return 0;
    const MessageDispatcher dispatcher = InstalledFunction(&Registry::dispatcher);
    return dispatcher ? dispatcher(*message) : 0;
}

MessageDispatcher SetMessageDispatcher(MessageDispatcher dispatcher) {
    return InstallFunction(&Registry::dispatcher, std::move(dispatcher));
}

PumpHook SetPumpHook(PumpHook hook) {
    return InstallFunction(&Registry::pumpHook, std::move(hook));
}
