// A hook that any object can put on any QObject at run time to see its events before the object's own
// handling. Hooks on one object form a chain, the newest first; each passes what it does not consume
// on with DefaultProc. The process-wide registry keeps one shared event filter per hooked object and
// unhooks every hook when the object is destroyed.
#pragma once

class QEvent;
class QObject;

class CWindowHook {
  public:
    CWindowHook() = default;
    CWindowHook(const CWindowHook&) = delete;
    CWindowHook& operator=(const CWindowHook&) = delete;
    // Unhooks the hook when it is still on an object.
    virtual ~CWindowHook();

    // Puts this hook in front of the object's chain; does nothing when already on an object.
    bool HookWindow(QObject* window);
    // Takes this hook out of its object's chain; does nothing when not on an object.
    bool UnhookWindow();
    bool IsHooked() const;
    QObject* GetHookedWindow() const;

  protected:
    // Sees every event of the hooked object; true when the event is consumed.
    virtual bool HookProc(QEvent* event) = 0;
    // Hands the event to the next hook, or finally to the object's own handling (false).
    bool DefaultProc(QEvent* event);
    // The hooked object is being destroyed; the hook is taken off it right after this returns.
    virtual void OnWindowDestroyed() {}

  private:
    friend class CWindowHookRegistry;

    QObject* m_window = nullptr;
    CWindowHook* m_next = nullptr;
};
