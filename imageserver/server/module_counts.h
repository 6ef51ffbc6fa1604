// The module's object and lock counts, changed with interlocked operations only. The library may be
// unloaded when no object lives and no lock is held; class factories do not count.
#pragma once

#include <cstdint>

void ModuleObjectCreated();
// Decrements the object count and runs the unlock notification.
void ModuleObjectDestroyed();
void ModuleLock();
// Decrements the lock count and runs the unlock notification.
void ModuleUnlock();

std::int32_t ModuleObjectCount();

// S_OK-style answer of DllCanUnloadNow: true when no object lives and the lock count is not above 0.
bool ModuleCanUnload();
