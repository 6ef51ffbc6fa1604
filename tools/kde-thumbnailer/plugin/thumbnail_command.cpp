#include "thumbnail_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

// A descriptor that becomes readable when the child ends; -1 where the kernel has none.
int OpenPidFd(pid_t child) {
    return static_cast<int>(syscall(SYS_pidfd_open, child, 0));
}

// Waits for the child until the deadline; false when it is still running then.
bool WaitUntil(pid_t child, int pidFd, std::chrono::steady_clock::time_point deadline, int& status) {
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            return true;
        if (ended < 0 && errno != EINTR) {
            status = -1;  // reaped elsewhere (a host that ignores SIGCHLD): its status is not known
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        if (pidFd >= 0) {
            pollfd ready{pidFd, POLLIN, 0};
            poll(&ready, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        } else {
            // Without a process descriptor (a kernel before 5.3), look again in a few milliseconds.
            usleep(5000);
        }
    }
}

}  // namespace

std::vector<std::string> ThumbnailArguments(const std::string& renderer, const std::string& document,
                                            int size, const std::string& output) {
    const int side = std::clamp(size, 1, kMaxThumbnailSide);
    return {renderer,       "--in-place",
            "--time-limit", std::to_string(kThumbnailSeconds),
            "--size",       std::to_string(side),
            "--format",     "png",
            "--",           document,
            output};
}

ChildEnd RunBounded(const std::vector<std::string>& arguments, const ChildBounds& bounds) {
    if (arguments.empty())
        return ChildEnd::Failed;
    // Everything the child needs is made before the fork: after it, only calls that are safe in a
    // child of a threaded process.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0)
        return ChildEnd::Failed;
    const rlimit data{bounds.dataBytes, bounds.dataBytes};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(bounds.milliseconds);

    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);  // a group of its own, so that the deadline ends whatever it started too
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        close_range(STDERR_FILENO + 1, ~0U, 0);
        setrlimit(RLIMIT_DATA, &data);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(nothing);
    if (child < 0)
        return ChildEnd::Failed;
    const int pidFd = OpenPidFd(child);
    int status = 0;
    const bool ended = WaitUntil(child, pidFd, deadline, status);
    if (!ended) {
        kill(-child, SIGKILL);
        kill(child, SIGKILL);
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    if (pidFd >= 0)
        close(pidFd);
    if (!ended)
        return ChildEnd::TimedOut;
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Done : ChildEnd::Failed;
}
