// Whole-file reads that cannot hang or exhaust memory, and whole-file replacement that never leaves a
// half-written file: the new bytes go to a temporary file in the same folder, which is then renamed
// over the old one.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

enum class FileReadStatus {
    Read,     // bytes hold the whole file
    Missing,  // there is no file at the path
    Refused,  // not a regular file, larger than the limit, or not readable
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
};

// Reads a regular file of at most maxBytes bytes. Devices, pipes and folders are refused without
// being read from.
FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at path (the file a symbolic link names, when path is one) with bytes. An existing
// file keeps its permissions; a new one gets newFileMode less the process's umask. False, with the old
// file untouched, when the file or its folder is read-only (has no write permission bit, or the process
// may not write it), is not a regular file, or a write, flush or rename fails (a full disk).
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode);
