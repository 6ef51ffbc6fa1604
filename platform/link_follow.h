// Where a write through a path lands when the path is a symbolic link. A link is followed only where
// the kernel's protected-symlinks rule would follow it, whether or not the kernel is set to enforce
// it: when the writing process owns the link, when the link's owner also owns the folder that holds
// it, or when that folder is not both sticky and writable by anyone. So a link another user planted
// in a folder such as /tmp never redirects a write to a file of the writer's.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/file_write_error.h"

// Whether a process of user `follower` may follow the link `link` (lstat) that lies in `folder` (stat).
bool MayFollowLink(const struct stat& link, const struct stat& folder, uid_t follower);

// The path a write to `path` replaces: `path` itself when it is no symbolic link (or names nothing),
// otherwise the end of its chain of links, each of which must be one this process may follow. The
// file there may not exist yet (a link to a new file). Nothing, with the reason, for a link that may
// not be followed (the reason names it), a chain of more than 40 links, or a link that cannot be read.
std::optional<std::string> WriteTargetOf(const std::string& path, FileWriteError& error);
