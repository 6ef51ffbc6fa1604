// What tells one state of a file from another without reading it: the file it is (device and inode),
// its size and the time it was last written. A file replaced by a rename is another file; one written
// in place has another size or time.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = 0;
    std::int64_t writtenNs = 0;  // the last write, in nanoseconds since 1970

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file path names now (through symbolic links); nothing when there is none.
std::optional<FileStamp> StampOfFile(const std::string& path);
