#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/link_follow.h"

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

using Cause = FileWriteError::Cause;

// A path without write permission bits counts as read-only even for a process that could override it.
std::optional<FileWriteError> WriteRefusal(const std::string& path, const struct stat& info, Cause readOnly) {
    if ((info.st_mode & kAnyWriteBit) == 0)
        return FileWriteError::Of(readOnly, path);
    if (access(path.c_str(), W_OK) != 0)
        return FileWriteError::FromSystem(errno);
    return std::nullopt;
}

// Writes the parts in order with as few calls as the system allows, resuming after a short write.
bool WriteAll(int fd, std::span<const std::string_view> parts) {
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
void ReserveSpace(int fd, std::span<const std::string_view> parts) {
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

// A temporary file is named after its target, ".NAME.partial-" and six letters, and is held under an
// advisory lock by the process writing it for as long as it exists under that name. Of a long NAME
// only the first bytes are kept, cut before a character of several bytes rather than through it.
constexpr char kPartialMark[] = ".partial-";
constexpr std::size_t kUniqueLetters = 6;
constexpr std::size_t kNameKept = 32;

std::string PartialPrefix(const std::string& fileName) {
    std::size_t kept = std::min(fileName.size(), kNameKept);
    while (kept > 0 && kept < fileName.size() && (static_cast<unsigned char>(fileName[kept]) & 0xC0) == 0x80)
        --kept;
    return "." + fileName.substr(0, kept) + kPartialMark;
}

bool IsPartialOf(const std::string& entry, const std::string& prefix) {
    return entry.size() == prefix.size() + kUniqueLetters && entry.compare(0, prefix.size(), prefix) == 0;
}

// Removes the temporary files of earlier writes to the same target that no living process holds: what
// a write killed before its rename left behind (pre-allocated to the full size of the new file). A
// file some process still writes stays: its lock cannot be taken.
void RemoveStalePartials(const std::string& folder, const std::string& fileName) {
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return;
    const std::string prefix = PartialPrefix(fileName);
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (!IsPartialOf(name, prefix))
            continue;
        const int fd = openat(dirfd(listing), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {
        }, named{};
        // Removed only while locked here and while the name still leads to the file that was locked.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            fstatat(dirfd(listing), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            unlinkat(dirfd(listing), name.c_str(), 0);
        }
        close(fd);
    }
    closedir(listing);
}

// Creates and locks a new temporary file for the target; -1, with errno telling why, when none can be
// made. A file another writer's clean-up removed between its creation and its lock is given up for a
// new one.
int CreatePartial(const std::string& folder, const std::string& fileName, std::string& temporary) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = folder + "/" + PartialPrefix(fileName) + std::string(kUniqueLetters, 'X');
        const int fd = mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat info {};
        // A file system without locks still takes the file: no clean-up can lock it either.
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
        if (locked && fstat(fd, &info) == 0 && info.st_nlink > 0)
            return fd;
        close(fd);
    }
    errno = EAGAIN;
    return -1;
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
        result.error = errno;
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        result.status = missing ? FileReadStatus::Missing : FileReadStatus::Refused;
        result.refusal = missing ? FileRefusal::None : FileRefusal::Unreadable;
        return result;
    }
    struct stat info {};
    result.status = FileReadStatus::Refused;
    if (fstat(fd, &info) != 0) {
        result.error = errno;
        result.refusal = FileRefusal::Unreadable;
    } else if (result.type = info.st_mode & S_IFMT; !S_ISREG(info.st_mode)) {
        result.refusal = FileRefusal::NotRegular;
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        result.refusal = FileRefusal::TooLarge;
    } else {
        result.bytes.resize(static_cast<size_t>(info.st_size));
        size_t have = 0;
        bool failed = false;
        // The file may grow while it is read; bytes beyond the size seen at the start are not taken.
        while (have < result.bytes.size()) {
            const ssize_t got = read(fd, result.bytes.data() + have, result.bytes.size() - have);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                failed = true;
                result.error = errno;
            }
            if (got <= 0)
                break;
            have += static_cast<size_t>(got);
        }
        result.bytes.resize(have);
        if (failed)
            result.refusal = FileRefusal::Unreadable;
        else
            result.status = FileReadStatus::Read;
    }
    close(fd);
    if (result.status != FileReadStatus::Read)
        result.bytes.clear();
    return result;
}

bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode,
                           FileWriteError* error) {
    return ReplaceFileAtomically(path, {bytes}, newFileMode, FileFlush::BeforeRename, error);
}

bool ReplaceFileAtomically(const std::string& path, std::initializer_list<std::string_view> parts,
                           mode_t newFileMode, FileFlush flush, FileWriteError* error) {
    return ReplaceFileAtomically(path, std::span<const std::string_view>(parts.begin(), parts.size()),
                                 newFileMode, flush, error);
}

namespace {

// The replacement itself; the reason when it fails.
std::optional<FileWriteError> Replace(const std::string& requested, std::span<const std::string_view> parts,
                                      mode_t newFileMode, FileFlush flush) {
    FileWriteError refused;
    const std::optional<std::string> target = WriteTargetOf(requested, refused);
    if (!target)
        return refused;
    const std::string& path = *target;
    struct stat info {};
    mode_t mode = newFileMode & ~CurrentUmask();
    if (stat(path.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return FileWriteError::Of(Cause::NotRegularFile, path);
        if (std::optional<FileWriteError> readOnly = WriteRefusal(path, info, Cause::ReadOnlyFile))
            return readOnly;
        mode = info.st_mode & 07777;
    } else if (errno != ENOENT) {
        return FileWriteError::FromSystem(errno);
    }
    const std::string folder = FolderOf(path);
    struct stat folderInfo {};
    if (stat(folder.c_str(), &folderInfo) != 0)
        return FileWriteError::FromSystem(errno);
    if (!S_ISDIR(folderInfo.st_mode))
        return FileWriteError::FromSystem(ENOTDIR);
    if (std::optional<FileWriteError> readOnly = WriteRefusal(folder, folderInfo, Cause::ReadOnlyFolder))
        return readOnly;

    const std::string fileName = FileNameOf(path);
    RemoveStalePartials(folder, fileName);
    std::string temporary;
    const int fd = CreatePartial(folder, fileName, temporary);
    if (fd < 0)
        return FileWriteError::FromSystem(errno);
    if (flush == FileFlush::None)
        ReserveSpace(fd, parts);
    int failure = 0;
    const auto step = [&failure](bool done) {
        if (!done && failure == 0)
            failure = errno != 0 ? errno : EIO;
        return done;
    };
    errno = 0;
    bool ok = step(WriteAll(fd, parts)) && step(fchmod(fd, mode) == 0) &&
              (flush == FileFlush::None || step(fsync(fd) == 0));
    // The lock stays on a second descriptor until the rename, so that no clean-up takes the file for a
    // stale one before; closing the first reports the last write errors before the rename.
    const int lock = dup(fd);
    ok = step(close(fd) == 0) && step(lock >= 0) && ok;
    ok = ok && step(rename(temporary.c_str(), path.c_str()) == 0);
    if (!ok)
        unlink(temporary.c_str());
    if (lock >= 0)
        close(lock);
    if (!ok)
        return FileWriteError::FromSystem(failure);
    if (flush == FileFlush::BeforeRename)
        FlushFolder(folder);
    return std::nullopt;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& requested, std::span<const std::string_view> parts,
                           mode_t newFileMode, FileFlush flush, FileWriteError* error) {
    const std::optional<FileWriteError> failed = Replace(requested, parts, newFileMode, flush);
    if (failed && error != nullptr)
        *error = *failed;
    return !failed;
}

bool WriteFileInPlace(const std::string& requested, std::span<const std::string_view> parts,
                      mode_t newFileMode, FileWriteError* error) {
    const auto fail = [error](FileWriteError why) {
        if (error != nullptr)
            *error = std::move(why);
        return false;
    };
    FileWriteError refused;
    const std::optional<std::string> target = WriteTargetOf(requested, refused);
    if (!target)
        return fail(refused);
    // Non-blocking, so that a pipe or a device under the name is refused without waiting on it; no
    // truncation before the file is known to be a regular one. A link that appeared at the target since
    // it was looked at is not followed.
    const int fd = open(target->c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC,
                        newFileMode);
    if (fd < 0)
        return fail(FileWriteError::FromSystem(errno));
    struct stat info {};
    std::optional<FileWriteError> why;
    if (fstat(fd, &info) != 0)
        why = FileWriteError::FromSystem(errno);  // NOLINT(bugprone-branch-clone): a call of its own
    else if (!S_ISREG(info.st_mode))
        why = FileWriteError::Of(Cause::NotRegularFile, *target);
    else if ((info.st_mode & kAnyWriteBit) == 0)
        why = FileWriteError::Of(Cause::ReadOnlyFile, *target);
    else if (ftruncate(fd, 0) != 0)
        why = FileWriteError::FromSystem(errno);
    else if (!WriteAll(fd, parts)) {
        why = FileWriteError::FromSystem(errno);
        ftruncate(fd, 0);  // an empty file rather than a picture cut short
    }
    if (close(fd) != 0 && !why)
        why = FileWriteError::FromSystem(errno);
    return !why || fail(*why);
}
