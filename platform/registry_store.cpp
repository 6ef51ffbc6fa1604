#include "platform/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/atomic_file.h"
#include "platform/registry.h"

namespace {

constexpr std::size_t kMaxRegistryBytes = 4u << 20;
constexpr mode_t kRegistryFileMode = 0600;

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

// Holds an advisory lock on the registry's lock file for its lifetime. The lock sits on a file of its
// own because the registry file itself is replaced by a rename on every write.
class RegistryLock {
  public:
    RegistryLock(const std::string& lockPath, RegistryAccess access) {
        const int flags = access == RegistryAccess::Write ? O_RDWR | O_CREAT : O_RDONLY;
        m_fd = open(lockPath.c_str(), flags | O_CLOEXEC, kRegistryFileMode);
        if (m_fd < 0) {
            m_missing = errno == ENOENT;
            return;
        }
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
    return DataHome() + "/tendril/registry.reg";
}

LONG WithRegistryTree(RegistryAccess access,
                      const std::function<LONG(RegistryTree& tree, bool* changed)>& work) {
    const std::string path = RegistryFilePath();
    if (access == RegistryAccess::Write) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
        if (error)
            return ERROR_ACCESS_DENIED;
    }
    RegistryLock lock(path + ".lock", access);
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
        !ReplaceFileAtomically(path, tree->Serialize(), kRegistryFileMode)) {
        return ERROR_ACCESS_DENIED;
    }
    return result;
}
