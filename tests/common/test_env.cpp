/*
 * Gives the tests of one process a private folder tree and small helpers to read, write and list
 * files. The root is made on first use and kept for the life of the process; temporary folders are
 * numbered below it. Nothing here deletes the tree: the test main does that after the run.
 */
#include "tests/common/test_env.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace testenv {

const std::string& PrivateRoot() {
    static const std::string root = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tendril-test-XXXXXX";
        // mkdtemp replaces the six X's in place, so the buffer must be writable and pattern holds
        // the real path afterwards.
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return root;
}

std::string MakeTempDir(const std::string& hint) {
    // One counter serves all hints, so "a" and then "b" give "a-0" and "b-1".
    static std::atomic<int> counter{0};
    std::string dir = PrivateRoot() + "/" + hint + "-" + std::to_string(counter++);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<NotAFile> MakeNotFiles(const std::string& folder) {
    std::vector<NotAFile> made = {
        {"a folder", folder + "/folder.tdl", "it is a folder"},
        {"a named pipe", folder + "/pipe.tdl", "it is a named pipe"},
        {"a device", folder + "/device.tdl", "it is a device"},
    };
    std::filesystem::create_directories(made[0].path);
    // Both calls fail on a name that exists, so a second call for the same folder aborts.
    if (mkfifo(made[1].path.c_str(), 0600) != 0 || symlink("/dev/zero", made[2].path.c_str()) != 0)
        std::abort();
    return made;
}

}  // namespace testenv
