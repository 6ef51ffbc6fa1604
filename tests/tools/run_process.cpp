/*
 * Starts a child directly with posix_spawn, sends its output streams to files in a temporary
 * folder, polls until it ends or the time limit passes, and reads the files back. As the streams
 * go to files and not to pipes, the child cannot block on a full pipe while the parent just waits.
 * FindProgram supplies the full path that RunProcess needs, since posix_spawn does not search
 * PATH.
 */
#include "tests/tools/run_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/common/test_env.h"

extern char** environ;

ProcessResult RunProcess(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment, int limitSeconds) {
    ProcessResult result;
    const std::string folder = testenv::MakeTempDir("process");
    const std::string outPath = folder + "/out";
    const std::string errPath = folder + "/err";

    std::vector<std::string> variables;
    // An inherited variable that the caller also sets is left out here, so the child does not get
    // both values: with LANG=C in `environment`, the inherited LANG entry is skipped and LANG=C is
    // added below.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (environment.count(variable.substr(0, variable.find('='))) == 0)
            variables.push_back(variable);
    }
    for (const auto& [name, value] : environment) variables.push_back(name + "=" + value);

    // Both pointer lists point into the strings of `arguments` and `variables`, so neither may
    // change before posix_spawn returns. Each list must end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& variable : variables) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.err = "cannot start " + arguments[0];
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    int status = 0;
    // With WNOHANG, waitpid gives 0 as long as the child is still running.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // SIGKILL cannot be caught, so this blocking wait collects the child. The status then
            // tells of a signal and not of an exit, which leaves exitCode at -1.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.out = testenv::ReadFile(outPath);
    result.err = testenv::ReadFile(errPath);
    return result;
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    // For "/a:/b" the folders are cut at 0 to 2 and 3 to 5; then start becomes 6, past the size of
    // 5, and the loop ends. The min turns find's npos into the end of the text for the last
    // folder.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / name;
        // An empty PATH entry leaves just the bare name, with no parent, and is skipped, so the
        // current folder is not searched for it.
        if (!candidate.parent_path().empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return {};
}
