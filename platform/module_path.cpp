/*
 * Answers questions about loaded modules from a list that dl_iterate_phdr fills afresh for each
 * lookup, so modules loaded or unloaded in between are taken into account. Lookups by name,
 * address or handle walk that list in the linker's order and take the first match. The
 * executable's path comes from /proc/self/exe instead, because its entry carries no name.
 */
#include "platform/module_path.h"

#include <link.h>
#include <unistd.h>

#include <cstring>
#include <string_view>
#include <vector>

namespace {

// One loaded object as the dynamic linker lists it.
struct LoadedModule {
    std::string path;  // empty for the executable
    HMODULE handle;    // the start of its first loadable segment
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> segments;
    bool isExecutable;
};

std::vector<LoadedModule> ListModules() {
    std::vector<LoadedModule> modules;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& list = *static_cast<std::vector<LoadedModule>*>(data);
            // The linker reports the executable first, so a list that is still empty marks it.
            LoadedModule module{info->dlpi_name ? info->dlpi_name : "", nullptr, {}, list.empty()};
            for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                if (header.p_type != PT_LOAD)
                    continue;
                const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
                if (module.handle == nullptr)
                    module.handle = reinterpret_cast<HMODULE>(start);
                // The size in memory, unlike the size in the file, also covers zero-filled data,
                // so addresses of such variables are found too.
                module.segments.emplace_back(start, start + header.p_memsz);
            }
            if (module.handle != nullptr)
                list.push_back(std::move(module));
            return 0;
        },
        &modules);
    return modules;
}

std::string ExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        // readlink cuts a long path without saying so and adds no zero. A result that fills the
        // buffer may be cut, so 256 bytes become 512 and the call is repeated.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string_view FileNameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The executable is listed without a name; other unnamed objects (the kernel's vDSO) have no file.
std::string PathOf(const LoadedModule& module) {
    return module.isExecutable ? ExecutablePath() : module.path;
}

}  // namespace

HMODULE GetModuleHandleA(const char* name) {
    const std::vector<LoadedModule> modules = ListModules();
    if (modules.empty())
        return nullptr;
    if (name == nullptr)
        return modules.front().handle;
    for (const LoadedModule& module : modules) {
        // PathOf's temporary string lives until the comparison ends, so the view into it is still
        // valid.
        if (FileNameOf(PathOf(module)) == name)
            return module.handle;
    }
    return nullptr;
}

HMODULE GetModuleHandleFromAddress(const void* address) {
    const auto where = reinterpret_cast<std::uintptr_t>(address);
    for (const LoadedModule& module : ListModules()) {
        for (const auto& [start, end] : module.segments) {
            if (where >= start && where < end)
                return module.handle;
        }
    }
    return nullptr;
}

std::string ModuleFileName(HMODULE module) {
    if (module == nullptr)
        return ExecutablePath();
    for (const LoadedModule& loaded : ListModules()) {
        if (loaded.handle == module)
            return PathOf(loaded);
    }
    return {};
}

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
    if (buffer == nullptr || size == 0)
        return 0;
    const std::string path = ModuleFileName(module);
    if (path.empty()) {
        buffer[0] = '\0';
        return 0;
    }
    // A path as long as size leaves no room for the zero and is cut too: "/bin/a" with size 6
    // gives "/bin/" and returns 6, while size 7 holds it whole and also returns 6.
    if (path.size() >= size) {
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}
