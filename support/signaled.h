// Testing a waitable handle without waiting.
#pragma once

#include "platform/sync.h"
#include "platform/types.h"

// What IsSignaled throws when the wait fails: an unsigned long with the value 0xFFFFFFFF.
using SignalWaitError = unsigned long;
inline constexpr SignalWaitError kSignalWaitFailed = 0xFFFFFFFFul;

// TRUE when the object is signalled, FALSE when it is not; throws kSignalWaitFailed for any other outcome
// of the wait (a handle that is not open).
BOOL IsSignaled(HANDLE handle);
