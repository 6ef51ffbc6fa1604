// The one registry of hooked objects: object -> first hook of its chain, under one re-entrant lock
// that is also held while a hooked object's event is dispatched.
#pragma once

#include <map>
#include <mutex>

class CWindowHook;
class CHookFilter;
class QEvent;
class QObject;

class CWindowHookRegistry {
  public:
    static CWindowHookRegistry& Instance();

    // The first hook on the object, or null when the object is not hooked.
    CWindowHook* FindFirstHook(QObject* window);
    // How many objects carry hooks now.
    std::size_t HookedWindowCount();
    // Takes every hook off the object, each by UnhookWindow.
    void UnhookAll(QObject* window);
    // The object's last moment: tells each hook, newest first, and takes it off.
    void WindowDestroyed(QObject* window);

  private:
    friend class CWindowHook;
    friend class CHookFilter;

    struct Entry {
        CWindowHook* first;
        CHookFilter* filter;
    };

    CWindowHookRegistry() = default;

    void Hook(CWindowHook* hook, QObject* window);
    void Unhook(CWindowHook* hook);
    bool Dispatch(QObject* window, QEvent* event);

    std::recursive_mutex m_lock;
    std::map<QObject*, Entry> m_windows;
};
