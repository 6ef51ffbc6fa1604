#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// Writes the parts in order with as few calls as the system allows, resuming after a short write.
bool WriteAll(int fd, std::initializer_list<std::string_view> parts) {
    std::vector<iovec> pending;
    pending.reserve(parts.size());
    for (const std::string_view part : parts) {
        if (!part.empty())
            pending.push_back(iovec{const_cast<char*>(part.data()), part.size()});
    }
    std::size_t first = 0;
    while (first < pending.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(pending.size() - first, IOV_MAX));
        const ssize_t written = writev(fd, pending.data() + first, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        auto left = static_cast<std::size_t>(written);
        while (first < pending.size() && left >= pending[first].iov_len) {
            left -= pending[first].iov_len;
            ++first;
        }
        if (left > 0) {
            pending[first].iov_base = static_cast<char*>(pending[first].iov_base) + left;
            pending[first].iov_len -= left;
        }
    }
    return true;
}

// Gives an unflushed file its blocks before the write. Without them, renaming it over an old file makes
// the file system write the new bytes out there and then (its guard for files replaced without a flush),
// which costs more than the write itself. Only a hint: where it fails, the write reports what matters.
void ReserveSpace(int fd, std::initializer_list<std::string_view> parts) {
    off_t total = 0;
    for (const std::string_view part : parts) total += static_cast<off_t>(part.size());
    if (total > 0)
        fallocate(fd, 0, 0, total);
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

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode) {
    return ReplaceFileAtomically(path, {bytes}, newFileMode, FileFlush::BeforeRename);
}

bool ReplaceFileAtomically(const std::string& requested, std::initializer_list<std::string_view> parts,
                           mode_t newFileMode, FileFlush flush) {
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
    if (flush == FileFlush::None)
        ReserveSpace(fd, parts);
    bool ok = WriteAll(fd, parts) && fchmod(fd, mode) == 0 && (flush == FileFlush::None || fsync(fd) == 0);
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    if (flush == FileFlush::BeforeRename)
        FlushFolder(folder);
    return true;
}
