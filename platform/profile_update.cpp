#include "platform/profile_update.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/atomic_file.h"

namespace {

constexpr mode_t kNewProfileMode = 0666;
// Each attempt after the first follows another save that replaced the file meanwhile, so this many
// are only reached by a file replaced without end; the update then goes on without the lock.
constexpr int kLockAttempts = 1 << 16;

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names that could not be read back as written: empty, spanning lines, or taken for other syntax.
bool IsWritableSection(std::string_view section) {
    return !section.empty() && !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int LockedDescriptor(const char* path, int flags) {
    const int fd = open(path, flags | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int result;
    do {
        result = flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// The advisory lock of one update. Every save replaces the file by a rename, so the lock is taken on
// the file and then checked to be on the file the name still leads to; a file that does not exist
// yet is locked through its folder until it does. Threads of this process also wait for each other
// here, whatever the file system makes of the lock.
class ProfileUpdate::Lock {
  public:
    explicit Lock(const std::string& file) : m_inProcess(Updating()) {
        for (int attempt = 0; attempt < kLockAttempts && m_fd < 0; ++attempt) {
            struct stat named {};
            if (stat(file.c_str(), &named) != 0) {
                if (errno != ENOENT)
                    return;
                const int folder = LockedDescriptor(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY);
                if (folder < 0)
                    return;
                if (stat(file.c_str(), &named) != 0 && errno == ENOENT) {
                    m_fd = folder;
                    return;
                }
                close(folder);  // made in the meantime: lock the file itself
                continue;
            }
            if (!S_ISREG(named.st_mode))
                return;  // read as refused, never written
            const int fd = LockedDescriptor(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
            struct stat locked {};
            if (fd >= 0 && fstat(fd, &locked) == 0 && stat(file.c_str(), &named) == 0 &&
                SameFile(locked, named)) {
                m_fd = fd;
                return;
            }
            if (fd >= 0)
                close(fd);  // replaced while the lock was awaited: lock the new file
        }
    }
    ~Lock() {
        if (m_fd >= 0)
            close(m_fd);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    static std::mutex& Updating() {
        static std::mutex updating;
        return updating;
    }

    std::lock_guard<std::mutex> m_inProcess;
    int m_fd = -1;
};

ProfileUpdate::ProfileUpdate(std::string file)
    : m_file(std::move(file)), m_lock(std::make_unique<Lock>(m_file)), m_text(std::string_view()) {
    const FileReadResult read = ReadRegularFile(m_file, kMaxProfileBytes);
    m_refused = read.status == FileReadStatus::Refused;
    m_text = ProfileText(read.bytes);
}

ProfileUpdate::~ProfileUpdate() = default;

bool ProfileUpdate::Write(LPCSTR sectionText, LPCSTR keyText, LPCSTR value) {
    if (!sectionText)
        return false;
    const std::string_view section = TrimBlanks(sectionText);
    if (!IsWritableSection(section))
        return false;
    const std::string_view key = keyText ? TrimBlanks(keyText) : std::string_view();
    if (keyText && !IsWritableKey(key))
        return false;
    if (value && HasLineBreak(value))
        return false;
    if (!keyText) {
        m_changed = m_text.DeleteSection(section) || m_changed;
    } else if (!value) {
        m_changed = m_text.DeleteKey(section, key) || m_changed;
    } else {
        m_text.SetValue(section, key, value);
        m_changed = true;
    }
    return true;
}

bool ProfileUpdate::Commit(FileWriteError* error) {
    if (m_refused) {
        if (error != nullptr)
            *error = FileWriteError::Of(FileWriteError::Cause::NotRegularFile, m_file);
        return false;
    }
    if (!m_changed)
        return true;
    if (!ReplaceFileAtomically(m_file, m_text.Bytes(), kNewProfileMode, error))
        return false;
    m_changed = false;
    return true;
}
