/*
 * Finds module paths and rebuilds a path from the names the file system reports, looking up one
 * component at a time.
 */
#include "support/module_paths.h"

#include <string_view>

#include "platform/file_find.h"

BOOL LongPathName(const char* path, CString& out) {
    out.clear();
    if (path == nullptr)
        return FALSE;
    std::string_view rest(path);
    CString searchPath;
    for (;;) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        if (!component.empty()) {
            // searchPath keeps the spelling given while out collects the stored names: "/App/x.so"
            // is looked up as "/App" and then as "/App/x.so".
            searchPath += component;
            WIN32_FIND_DATAA found;
            const HFIND search = FindFirstFileA(searchPath.c_str(), &found);
            if (search == INVALID_FIND_HANDLE)
                return FALSE;
            out += found.cFileName;
            FindClose(search);
        }
        // A path ending in '/' comes here once more with an empty rest, which needs no lookup and
        // ends the loop with TRUE.
        if (slash == std::string_view::npos)
            return TRUE;
        searchPath += '/';
        out += '/';
        rest.remove_prefix(slash + 1);
    }
}

CString GetExecutablePath() {
    return ModuleFileName(nullptr);
}

CString GetModulePathByName(const char* moduleFileName) {
    return ModuleFileName(GetModuleHandleA(moduleFileName));
}

CString GetLongModulePath(HINSTANCE instance) {
    CString longPath;
    LongPathName(ModuleFileName(instance).c_str(), longPath);
    return longPath;
}
