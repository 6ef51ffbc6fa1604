// A message queue per thread, as the message pumps of the support library use it. A thread's queue exists
// from its first PeekMessageA on (or its first CurrentMessageThreadId) until the thread ends.
//
// The desktop program's own events run through Qt's event loop; it installs a pump hook so that pumping
// this queue also lets Qt process its pending events.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/types.h"

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_USER = 0x0400;

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

struct MSG {
    void* hwnd;  // always null: these are thread messages
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The id under which the calling thread's queue receives messages; creates the queue.
DWORD CurrentMessageThreadId();

// Appends a message to the queue of thread threadId. FALSE when that thread has no queue.
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

// Posts WM_QUIT with the exit code to the calling thread's queue.
void PostQuitMessage(int exitCode);

// Looks at the calling thread's queue (window and range filters are not supported: pass null and 0, 0).
// When the queue is empty and a pump hook is installed, the hook runs once and the queue is looked at
// again. Returns TRUE and fills message when one waits; with PM_REMOVE it is taken off the queue.
BOOL PeekMessageA(MSG* message, void* window, UINT filterMin, UINT filterMax, UINT removeFlags);

// Thread messages carry no keystrokes to translate: always FALSE.
BOOL TranslateMessage(const MSG* message);

// Hands the message to the installed dispatcher; 0 when none is installed.
LRESULT DispatchMessageA(const MSG* message);

// The function DispatchMessageA calls; an empty one restores "no dispatcher". Returns the previous one.
using MessageDispatcher = std::function<LRESULT(const MSG& message)>;
MessageDispatcher SetMessageDispatcher(MessageDispatcher dispatcher);

// The hook PeekMessageA runs on an empty queue (the desktop program processes its pending events there);
// an empty one removes it. Returns the previous one.
using PumpHook = std::function<void()>;
PumpHook SetPumpHook(PumpHook hook);
