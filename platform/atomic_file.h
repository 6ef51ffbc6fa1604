// Whole-file reads that cannot hang or exhaust memory, and whole-file replacement that never leaves a
// half-written file: the new bytes go to a temporary file in the same folder, which is then renamed
// over the old one. The temporary file of "NAME" is ".NAME.partial-" and six letters, with NAME cut
// to its first 32 bytes so that the name of a file near the system's length limit still has room for
// it; each write to a target first removes those of its earlier writes that no living process still
// writes (a killed write's leftovers). For a caller that made the file and holds it: writing into that
// file itself.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_write_error.h"

enum class FileReadStatus {
    Read,     // bytes hold the whole file
    Missing,  // there is no file at the path
    Refused,  // not a regular file, larger than the limit, or not readable
};

// Why a file was refused.
enum class FileRefusal {
    None,
    NotRegular,  // a folder, a pipe, a device or a socket: `type` tells which
    TooLarge,    // more than maxBytes
    Unreadable,  // the open or a read failed: `error` tells why
};

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;
    FileRefusal refusal = FileRefusal::None;
    mode_t type = 0;  // the S_IFMT bits of what is at the path, once it could be looked at
    int error = 0;    // the errno of a failed open or read
};

// Reads a regular file of at most maxBytes bytes. Devices, pipes and folders are refused without
// being read from, and opening them never waits.
FileReadResult ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Replaces the file at path with bytes. Where path is a symbolic link that may be followed (see
// link_follow.h), the file it leads to is replaced and the link stays a link; a link another user
// planted in a shared folder is refused. An existing file keeps its permissions; a new one gets
// newFileMode less the process's umask. False, with the old file untouched and the reason in `error`
// when given, when the file or its folder is read-only (has no write permission bit, or the process
// may not write it), is not a regular file, the link is refused, or a write, flush or rename fails (a
// full disk, a name too long).
bool ReplaceFileAtomically(const std::string& path, std::string_view bytes, mode_t newFileMode,
                           FileWriteError* error = nullptr);

// Whether the new file's bytes reach the disk before the rename. Without the flush a reader still never
// sees half a file, but a power cut soon after may leave the old file, or one whose bytes read as
// zeros, in its place: fit only for files that can be made again, such as a rendered picture.
enum class FileFlush { BeforeRename, None };

// As above, with the file's bytes given as parts written one after the other (a header and a block
// that lives elsewhere, without joining them first).
bool ReplaceFileAtomically(const std::string& path, std::span<const std::string_view> parts,
                           mode_t newFileMode, FileFlush flush, FileWriteError* error = nullptr);
bool ReplaceFileAtomically(const std::string& path, std::initializer_list<std::string_view> parts,
                           mode_t newFileMode, FileFlush flush, FileWriteError* error = nullptr);

// Writes the parts into the file at path itself, from its start, after truncating it: the file keeps
// its identity, so a caller that created it and still holds it open reads the new bytes. A missing
// file is created with newFileMode less the umask; a symbolic link is followed as for a replacement.
// False, with the reason in `error` when given, when the file cannot be opened, is not a regular file
// (refused without blocking on a pipe or a device, and left as it was), is read-only, the link is
// refused, or a write fails; a failed write leaves the file empty.
bool WriteFileInPlace(const std::string& path, std::span<const std::string_view> parts, mode_t newFileMode,
                      FileWriteError* error = nullptr);
