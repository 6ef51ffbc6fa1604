#include "platform/link_follow.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// As many links as the kernel follows in one path.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsSharedFolder(const struct stat& folder) {
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

std::optional<std::string> LinkText(const std::string& link, std::size_t size, int& error) {
    std::vector<char> text(size + 1);
    const ssize_t got = readlink(link.c_str(), text.data(), text.size());
    if (got < 0) {
        error = errno;
        return std::nullopt;
    }
    if (static_cast<std::size_t>(got) >= text.size()) {
        error = EAGAIN;  // changed while read: grown since lstat
        return std::nullopt;
    }
    return std::string(text.data(), static_cast<std::size_t>(got));
}

}  // namespace

bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t follower) {
    return !IsSharedFolder(folder) || link.st_uid == follower || link.st_uid == folder.st_uid;
}

std::optional<std::string> WriteTargetOf(const std::string& path, FileWriteError& error) {
    std::string current = path;
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        struct stat link {};
        if (lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return current;  // what the write finds there, if anything, it reports itself
        if (followed == kMaxLinks)
            break;
        const std::string folder = FolderOf(current);
        struct stat folderInfo {};
        if (stat(folder.c_str(), &folderInfo) != 0) {
            error = FileWriteError::FromSystem(errno);
            return std::nullopt;
        }
        if (!MayFollowLink(link, folderInfo, geteuid())) {
            error = FileWriteError::Of(FileWriteError::Cause::PlantedLink, current);
            return std::nullopt;
        }
        int failure = 0;
        const std::optional<std::string> text =
            LinkText(current, static_cast<std::size_t>(link.st_size), failure);
        if (!text) {
            error = FileWriteError::FromSystem(failure);
            return std::nullopt;
        }
        current = !text->empty() && text->front() == '/' ? *text : folder + "/" + *text;
    }
    error = FileWriteError::FromSystem(ELOOP);
    return std::nullopt;
}
