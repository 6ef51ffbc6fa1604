#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// The folder part of a path; "." for a bare name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path without write permission bits counts as read-only even for a process that could override it.
bool IsWritable(const std::string& path, const struct stat& info) {
    return (info.st_mode & kAnyWriteBit) != 0 && access(path.c_str(), W_OK) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

mode_t CurrentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

void FlushFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

}  // namespace

FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes) {
    FileReadResult result;
    // Non-blocking, so that opening a pipe with no writer cannot wait for one.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.status =
            errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Refused;
        return result;
    }
    struct stat info {};
    result.status = FileReadStatus::Refused;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::size_t>(info.st_size) <= maxBytes) {
        result.bytes.resize(static_cast<size_t>(info.st_size));
        size_t have = 0;
        bool failed = false;
        // The file may grow while it is read; bytes beyond the size seen at the start are not taken.
        while (have < result.bytes.size()) {
            const ssize_t got = read(fd, result.bytes.data() + have, result.bytes.size() - have);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failed = true;
            if (got <= 0)
                break;
            have += static_cast<size_t>(got);
        }
        result.bytes.resize(have);
        if (!failed)
            result.status = FileReadStatus::Read;
    }
    close(fd);
    if (result.status != FileReadStatus::Read)
        result.bytes.clear();
    return result;
}

bool ReplaceFileAtomically(const std::string& requested, std::string_view bytes, mode_t newFileMode) {
    std::string path = requested;
    struct stat info {};
    mode_t mode = newFileMode & ~CurrentUmask();
    if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char* target = realpath(requested.c_str(), nullptr);
        if (!target)
            return false;
        path = target;
        std::free(target);
    }
    if (stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || !IsWritable(path, info))
            return false;
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }
    const std::string folder = FolderOf(path);
    struct stat folderInfo {};
    if (stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode) ||
        !IsWritable(folder, folderInfo)) {
        return false;
    }

    std::string temporary = folder + "/." + FileNameOf(path) + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}
