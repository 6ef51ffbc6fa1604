// Fault injection for file writers: the work runs in a child process whose files may grow to at most
// a given number of bytes, as on a disk that fills up at that point. Past it, a write either fails
// (the disk is full) or the child is killed in the middle of the write.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testenv {

enum class AtTheLimit {
    WriteFails,  // the write that crosses the limit fails; the work goes on
    Killed,      // the process is killed by that write
};

struct ChildEnd {
    bool killed = false;  // ended by a signal
    int status = -1;      // the exit status when not killed
};

// Runs work in a child limited to fileBytes bytes per file; work's result is the exit status (0 or 1).
inline ChildEnd RunWithFileLimit(const std::function<bool()>& work, rlim_t fileBytes, AtTheLimit end) {
    const pid_t child = fork();
    if (child == 0) {
        const rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        std::signal(SIGXFSZ, end == AtTheLimit::WriteFails ? SIG_IGN : SIG_DFL);
        const rlimit limit{fileBytes, fileBytes};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    ChildEnd result;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return result;
    result.killed = WIFSIGNALED(status);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testenv
