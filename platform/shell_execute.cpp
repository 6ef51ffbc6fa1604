/*
 * Checks the target, starts xdg-open through posix_spawnp and leaves the waiting to a detached
 * thread. Addresses go straight to the opener, while paths must first pass stat. The result is
 * settled before xdg-open ends, so it does not tell how the opener fared.
 */
#include "platform/shell_execute.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

extern char** environ;

namespace {

// "scheme:" as addresses begin: a letter, then letters, digits, '+', '-' or '.', then a colon.
bool IsAddress(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    // A slash before the colon fails here, so notes/a:b is treated as a path.
    for (const char c : text.substr(0, colon)) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

std::intptr_t ResultForErrno(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return SE_ERR_FNF;
        case EACCES:
        case EPERM:
            return SE_ERR_ACCESSDENIED;
        default:
            return SE_ERR_OUT_OF_RESOURCES;
    }
}

}  // namespace

std::intptr_t ShellExecuteA(void* /*window*/, const char* verb, const char* file, const char* /*parameters*/,
                            const char* /*directory*/, int /*show*/) {
    if (file == nullptr || *file == '\0')
        return SE_ERR_FNF;
    if (verb != nullptr && std::strcmp(verb, "open") != 0)
        return SE_ERR_NOASSOC;
    std::string target(file);
    if (!IsAddress(target)) {
        struct stat status {};
        if (stat(target.c_str(), &status) != 0)
            return ResultForErrno(errno);
        if (target.front() == '-')
            target.insert(0, "./");
    }
    // An array, not a literal, because the argument vector takes pointers to non-const char.
    char program[] = "xdg-open";
    char* const arguments[] = {program, target.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return SE_ERR_NOASSOC;
    // child is captured by value because the thread outlives this call.
    std::thread([child] {
        int status = 0;
        // A signal may interrupt the wait; giving up then would leave the ended child as a zombie.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return SHELL_EXECUTE_STARTED;
}
