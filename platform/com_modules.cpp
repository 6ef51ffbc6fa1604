#include "platform/com_modules.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

struct ModuleCache {
    std::mutex mutex;
    std::map<std::string, void*> modules;
};

ModuleCache& Cache() {
    static ModuleCache cache;
    return cache;
}

}  // namespace

void* LoadServerModule(const std::string& path) {
    ModuleCache& cache = Cache();
    {
        std::lock_guard<std::mutex> guard(cache.mutex);
        const auto found = cache.modules.find(path);
        if (found != cache.modules.end())
            return found->second;
    }
    // Loaded without the cache's lock held: a library's start-up code may itself create objects.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return nullptr;
    std::lock_guard<std::mutex> guard(cache.mutex);
    const auto [entry, inserted] = cache.modules.emplace(path, module);
    if (!inserted)
        dlclose(module);  // another thread got there first; dlopen counted it twice
    return entry->second;
}
