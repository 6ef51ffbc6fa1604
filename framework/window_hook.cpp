/*
 * Forwards hooking to the registry singleton and reads the hook's own links under the registry's
 * lock, because the registry changes them there.
 */
#include "framework/window_hook.h"

#include "framework/window_hook_registry.h"

CWindowHook::~CWindowHook() {
    UnhookWindow();
}

bool CWindowHook::HookWindow(QObject* window) {
    if (window)
        CWindowHookRegistry::Instance().Hook(this, window);
    return true;
}

bool CWindowHook::UnhookWindow() {
    CWindowHookRegistry::Instance().Unhook(this);
    return true;
}

bool CWindowHook::IsHooked() const {
    std::lock_guard guard(CWindowHookRegistry::Instance().m_lock);
    return m_window != nullptr;
}

QObject* CWindowHook::GetHookedWindow() const {
    std::lock_guard guard(CWindowHookRegistry::Instance().m_lock);
    return m_window;
}

bool CWindowHook::DefaultProc(QEvent* event) {
    // During a dispatch this thread already holds the lock; being re-entrant, it lets the call
    // pass down the chain.
    std::lock_guard guard(CWindowHookRegistry::Instance().m_lock);
    return m_next ? m_next->HookProc(event) : false;
}
