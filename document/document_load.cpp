/*
 * Turns a document file into settings: the bytes are read under the size limit, parsed through a
 * settings store, limited, and only then assigned to the caller's object. A read that did not
 * succeed goes through Refused instead, which picks the kind of failure and words its reason.
 */
#include "document/document_load.h"

#include <sys/stat.h>

#include <cstring>

#include "document/document_size_limit.h"
#include "document/settings_ini_bytes.h"
#include "document/settings_limits.h"
#include "document/settings_table.h"
#include "platform/atomic_file.h"
#include "platform/profile_text.h"

namespace {

std::string NotRegularText(mode_t type) {
    switch (type) {
        case S_IFDIR:
            return "it is a folder";
        case S_IFIFO:
            return "it is a named pipe";
        case S_IFCHR:
        case S_IFBLK:
            return "it is a device";
        case S_IFSOCK:
            return "it is a socket";
        default:
            return "it is not a regular file";
    }
}

DocumentLoadResult Refused(const FileReadResult& read) {
    switch (read.refusal) {
        case FileRefusal::NotRegular:
            return {DocumentLoadFailure::kCantOpen, NotRegularText(read.type)};
        case FileRefusal::TooLarge:
            return {DocumentLoadFailure::kOverLimit,
                    "a document file holds at most " + DocumentSizeLimitText()};
        case FileRefusal::Unreadable:
            // A file that opened and then failed to read is there but cannot be loaded.
            return {read.type != 0 ? DocumentLoadFailure::kCantRead : DocumentLoadFailure::kCantOpen,
                    std::strerror(read.error)};
        // A failed read that names no refusal still has to come back as a failure, so it falls to
        // the last return, where a missing error number reads as ENOENT, a file that does not
        // exist.
        case FileRefusal::None:
            break;
    }
    return {DocumentLoadFailure::kCantOpen, std::strerror(read.error != 0 ? read.error : ENOENT)};
}

}  // namespace

DocumentLoadResult LoadDocumentFile(const std::string& path, CPictureSettings& settings) {
    const FileReadResult read = ReadRegularFile(path, kMaxProfileBytes);
    if (read.status != FileReadStatus::Read)
        return Refused(read);
    CIniSettingsBytes store(path, read.bytes);
    // Filled apart from the caller's object, which changes only in the assignment after loading
    // and limiting are done.
    CPictureSettings loaded;
    LoadSettings(store, loaded, kDocumentSettingsCount, DocumentSettingsTable());
    ClampOpenedSettings(loaded);
    settings = loaded;
    return {};
}
