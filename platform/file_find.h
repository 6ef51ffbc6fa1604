// Looking up a file system entry by path, as the long-name lookup needs it: an existing entry gives the
// name under which the file system stores it (on this platform the last component exactly as given).
// No wildcards: the path names one entry.
#pragma once

#include <string>

#include "platform/types.h"

struct WIN32_FIND_DATAA {
    std::string cFileName;
};

struct FindSearch;
using HFIND = FindSearch*;
inline const HFIND INVALID_FIND_HANDLE = nullptr;

// Finds the entry at path (files, folders and links alike; a link itself counts). Fills data and returns
// a search handle for FindClose, or INVALID_FIND_HANDLE when the entry does not exist.
HFIND FindFirstFileA(const char* path, WIN32_FIND_DATAA* data);

// Ends a search; a null handle is ignored.
BOOL FindClose(HFIND search);
