#include "platform/file_find.h"

#include <sys/stat.h>

#include <string_view>

// A search names one entry and has nothing to continue with: the handle only has to be distinct.
struct FindSearch {};

HFIND FindFirstFileA(const char* path, WIN32_FIND_DATAA* data) {
    if (path == nullptr || data == nullptr || *path == '\0')
        return INVALID_FIND_HANDLE;
    struct stat status {};
    if (lstat(path, &status) != 0)
        return INVALID_FIND_HANDLE;
    std::string_view name(path);
    while (name.size() > 1 && name.back() == '/') name.remove_suffix(1);
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos && name.size() > 1)
        name = name.substr(slash + 1);
    data->cFileName = std::string(name);
    return new FindSearch{};
}

BOOL FindClose(HFIND search) {
    if (search == nullptr)
        return FALSE;
    delete search;
    return TRUE;
}
