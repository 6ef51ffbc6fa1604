/*
 * Keeps, for each hooked object, a linked chain of hooks and the one filter that feeds it. Events
 * enter at Dispatch, which calls the first hook alone; later hooks are reached through
 * DefaultProc. Hooks run with the lock held and may hook or unhook from there, so the lock has to
 * be recursive.
 */
#include "framework/window_hook_registry.h"

#include "framework/hook_filter.h"
#include "framework/window_hook.h"

CWindowHookRegistry& CWindowHookRegistry::Instance() {
    static CWindowHookRegistry registry;
    return registry;
}

CWindowHook* CWindowHookRegistry::FindFirstHook(QObject* window) {
    std::lock_guard guard(m_lock);
    const auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : it->second.first;
}

std::size_t CWindowHookRegistry::HookedWindowCount() {
    std::lock_guard guard(m_lock);
    return m_windows.size();
}

void CWindowHookRegistry::UnhookAll(QObject* window) {
    std::lock_guard guard(m_lock);
    while (CWindowHook* first = FindFirstHook(window)) first->UnhookWindow();
}

void CWindowHookRegistry::WindowDestroyed(QObject* window) {
    std::lock_guard guard(m_lock);
    // Looked up afresh each round, because unhooking replaces the first hook and finally erases
    // the entry.
    while (CWindowHook* first = FindFirstHook(window)) {
        first->OnWindowDestroyed();
        first->UnhookWindow();
    }
}

void CWindowHookRegistry::Hook(CWindowHook* hook, QObject* window) {
    std::lock_guard guard(m_lock);
    // A hook has a single m_next, so it can stand in one chain only.
    if (hook->m_window)
        return;
    const auto it = m_windows.find(window);
    if (it != m_windows.end()) {
        hook->m_next = it->second.first;
        it->second.first = hook;
    } else {
        hook->m_next = nullptr;
        m_windows.emplace(window, Entry{hook, new CHookFilter(*this, window)});
    }
    hook->m_window = window;
}

void CWindowHookRegistry::Unhook(CWindowHook* hook) {
    std::lock_guard guard(m_lock);
    if (!hook->m_window)
        return;
    const auto it = m_windows.find(hook->m_window);
    if (it != m_windows.end()) {
        Entry& entry = it->second;
        if (entry.first != hook) {
            CWindowHook* before = entry.first;
            while (before && before->m_next != hook) before = before->m_next;
            if (before)
                before->m_next = hook->m_next;
        } else if (hook->m_next) {
            entry.first = hook->m_next;
        } else {
            // Copied out first, since erasing the map node destroys the entry. Retire then deletes
            // the filter, or leaves that to the dispatch still running in it.
            CHookFilter* filter = entry.filter;
            m_windows.erase(it);
            filter->Retire();
        }
    }
    // Cleared links make the hook ready for another object. A hook that unhooks itself within
    // HookProc gets false from a later DefaultProc.
    hook->m_window = nullptr;
    hook->m_next = nullptr;
}

bool CWindowHookRegistry::Dispatch(QObject* window, QEvent* event) {
    std::lock_guard guard(m_lock);
    CWindowHook* first = FindFirstHook(window);
    return first ? first->HookProc(event) : false;
}
