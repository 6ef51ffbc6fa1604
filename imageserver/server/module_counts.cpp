#include "imageserver/server/module_counts.h"

#include <atomic>

namespace {

std::atomic<std::int32_t> g_objectCount{0};
std::atomic<std::int32_t> g_lockCount{0};

// Runs when an object or a lock goes away. Nothing needs doing: the platform asks DllCanUnloadNow.
void OnModuleUnlock() {}

}  // namespace

void ModuleObjectCreated() {
    ++g_objectCount;
}

void ModuleObjectDestroyed() {
    --g_objectCount;
    OnModuleUnlock();
}

void ModuleLock() {
    ++g_lockCount;
}

void ModuleUnlock() {
    --g_lockCount;
    OnModuleUnlock();
}

std::int32_t ModuleObjectCount() {
    return g_objectCount.load();
}

bool ModuleCanUnload() {
    return g_objectCount.load() == 0 && g_lockCount.load() <= 0;
}
