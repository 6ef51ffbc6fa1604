// The thumbnail of a document as a file manager's plugin makes it: tendril-render, the same command
// line as the thumbnailer entry, run as a child process that is bounded in time and memory. Plain C++
// and POSIX, so it is the same in any host process (the plugin's is a Qt 5 one).
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

// The largest side a thumbnail is drawn at, whatever the host asks: a picture of at most 3 MiB.
inline constexpr int kMaxThumbnailSide = 1024;

// The renderer's own time limit, as the thumbnailer entry passes it; the child's deadline (ChildBounds)
// lies beyond it, for a renderer that does not stop by itself.
inline constexpr int kThumbnailSeconds = 5;

// tendril-render's arguments for a thumbnail of `document` fitted into size x size (clamped to 1 to
// kMaxThumbnailSide), written as PNG into `output`, which the caller made and holds: those of the
// thumbnailer entry's Exec line with %s, %i and %o filled in.
std::vector<std::string> ThumbnailArguments(const std::string& renderer, const std::string& document,
                                            int size, const std::string& output);

// What a child may use: wall-clock time (it is killed past it) and writable memory (RLIMIT_DATA: a
// larger allocation fails in the child).
struct ChildBounds {
    int milliseconds = 10000;
    rlim_t dataBytes = rlim_t{512} << 20;
};

enum class ChildEnd {
    Done,      // exited with status 0
    Failed,    // could not be started, exited with another status, or was ended by a signal
    TimedOut,  // killed at the deadline (and waited for: nothing is left running)
};

// Runs arguments[0] with the arguments (never through a shell), standard input and output on
// /dev/null, no descriptor of the caller but standard error, and waits for it within the bounds.
ChildEnd RunBounded(const std::vector<std::string>& arguments, const ChildBounds& bounds);
