#include "platform/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/module_path.h"
#include "platform/registry.h"

namespace {

// 4 MiB; a larger file is refused, not read in part.
constexpr std::size_t kMaxRegistryBytes = 4u << 20;

// HOME counts only when it is an absolute path; otherwise the account database decides, and the
// result is empty if that has no folder either.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    const passwd* account = getpwuid(getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

std::string DataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    return HomeFolder() + "/.local/share";
}

// The machine-wide data folder this process's Reg* calls go to, or empty for the user's store.
std::string RedirectedDataFolder() {
    // A relative path is treated as if the variable were not set.
    const char* folder = std::getenv(kRegistryDataDirVariable);
    return folder && folder[0] == '/' ? folder : "";
}

// Trailing slashes go first, so /usr/share/ and /usr/share count as one folder, while a lone / is
// kept. A repeated folder keeps its first place in the order.
void AddFolder(std::vector<std::string>& folders, std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    for (const std::string& known : folders)
        if (known == folder)
            return;
    folders.push_back(std::move(folder));
}

std::string LockFileOf(const std::string& storePath) {
    return storePath + ".lock";
}

// Holds an advisory lock on the registry's lock file for its lifetime. The lock sits on a file of its
// own because the registry file itself is replaced by a rename on every write. Opened without
// blocking, so that a pipe or a device under the lock file's name cannot make every registry call
// wait; anything but a regular file there is refused.
class RegistryLock {
  public:
    RegistryLock(const std::string& lockPath, RegistryAccess access, mode_t mode) {
        const int flags = access == RegistryAccess::Write ? O_RDWR | O_CREAT : O_RDONLY;
        m_fd = open(lockPath.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
        if (m_fd < 0) {
            m_missing = errno == ENOENT;
            return;
        }
        struct stat info {};
        if (fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))
            return;
        int result;
        do {
            result = flock(m_fd, access == RegistryAccess::Write ? LOCK_EX : LOCK_SH);
        } while (result != 0 && errno == EINTR);
        m_locked = result == 0;
    }
    ~RegistryLock() {
        if (m_fd >= 0)
            close(m_fd);
    }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;

    bool Locked() const { return m_locked; }
    // A reader finds no lock file when nothing was ever written through this store.
    bool Missing() const { return m_missing; }

  private:
    int m_fd = -1;
    bool m_locked = false;
    bool m_missing = false;
};

}  // namespace

std::string RegistryFilePath() {
    const std::string machine = RedirectedDataFolder();
    return RegistryFileIn(machine.empty() ? DataHome() : machine);
}

std::string RegistryFileIn(const std::string& dataFolder) {
    return dataFolder + "/tendril/registry.reg";
}

std::vector<std::string> MachineRegistryFolders() {
    std::vector<std::string> folders;
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && dirs[0] ? dirs : "/usr/local/share:/usr/share";
    std::size_t start = 0;
    // For /a:/b (length 5) the first colon is at 2, giving /a and start 3; no further colon gives
    // /b and start 6, which ends the loop. Empty entries, as after a trailing colon, are skipped.
    while (start <= list.size()) {
        const std::size_t colon = std::min(list.find(':', start), list.size());
        const std::string folder = list.substr(start, colon - start);
        if (!folder.empty() && folder[0] == '/')
            AddFolder(folders, folder);
        start = colon + 1;
    }
    const std::filesystem::path program = ModuleFileName(nullptr);
    // A program at /opt/app/bin/tool adds /opt/app/share.
    if (program.is_absolute())
        AddFolder(folders, (program.parent_path().parent_path() / "share").string());
    return folders;
}

LONG WithRegistryTree(RegistryAccess access,
                      const std::function<LONG(RegistryTree& tree, bool* changed)>& work) {
    const bool machine = !RedirectedDataFolder().empty();
    return WithRegistryTreeAt(RegistryFilePath(), machine ? kMachineRegistryFileMode : kUserRegistryFileMode,
                              access, work);
}

LONG WithRegistryTreeAt(const std::string& path, mode_t newFileMode, RegistryAccess access,
                        const std::function<LONG(RegistryTree& tree, bool* changed)>& work) {
    if (access == RegistryAccess::Write) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        if (error)
            return ERROR_ACCESS_DENIED;
    }
    RegistryLock lock(LockFileOf(path), access, newFileMode);
    if (!lock.Locked() && (access == RegistryAccess::Write || !lock.Missing()))
        return ERROR_ACCESS_DENIED;
    const FileReadResult read = ReadRegularFile(path, kMaxRegistryBytes);
    if (read.status == FileReadStatus::Refused)
        return ERROR_ACCESS_DENIED;
    const std::unique_ptr<RegistryTree> tree = RegistryTree::Parse(read.bytes);
    if (!tree)
        return ERROR_BADDB;
    bool changed = false;
    const LONG result = work(*tree, &changed);
    if (access == RegistryAccess::Write && result == ERROR_SUCCESS && changed &&
        !ReplaceFileAtomically(path, tree->Serialize(), newFileMode)) {
        return ERROR_ACCESS_DENIED;
    }
    return result;
}

std::string RegistryStoreProblem(const std::string& path) {
    const std::string lockFile = LockFileOf(path);
    struct stat lockInfo {};
    if (stat(lockFile.c_str(), &lockInfo) == 0 && !S_ISREG(lockInfo.st_mode))
        return "the class registry's lock file " + lockFile + " is not a regular file";
    const FileReadResult read = ReadRegularFile(path, kMaxRegistryBytes);
    if (read.status == FileReadStatus::Missing)
        return {};
    if (read.status == FileReadStatus::Refused)
        return "the class registry " + path + " cannot be read (not a readable file, or larger than " +
               std::to_string(kMaxRegistryBytes >> 20) + " MiB)";
    RegistryParseError error;
    if (RegistryTree::Parse(read.bytes, &error))
        return {};
    // Control characters show as spaces, and bytes past ASCII as \xNN: a message never carries bytes
    // that are not text.
    constexpr std::size_t kShownCharacters = 80;
    std::string shown;
    for (const char c : std::string_view(error.text).substr(0, kShownCharacters)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            shown += ' ';
        } else if (byte >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    if (error.text.size() > kShownCharacters)
        shown += "...";
    return "the class registry " + path + " does not read: line " + std::to_string(error.line) +
           " is not a key, a value or a comment: " + shown;
}

std::string ClassRegistryProblems() {
    std::string problems;
    // The store the Reg* calls use comes first, then the machine-wide ones in their reading order.
    std::vector<std::string> stores = {RegistryFilePath()};
    for (const std::string& folder : MachineRegistryFolders()) stores.push_back(RegistryFileIn(folder));
    for (const std::string& store : stores) {
        const std::string problem = RegistryStoreProblem(store);
        if (!problem.empty())
            problems += (problems.empty() ? "" : "; ") + problem;
    }
    return problems;
}
