/*
 * Compares a file's size with the profile reader's limit and words that limit in whole MiB.
 */
#include "document/document_size_limit.h"

#include <sys/stat.h>

#include "platform/profile_text.h"

bool IsOverDocumentSizeLimit(const std::string& path) {
    struct stat info {};
    // A file of exactly the limit passes; directories and failed lookups give false.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uint64_t>(info.st_size) > kMaxProfileBytes;
}

std::string DocumentSizeLimitText() {
    return std::to_string(kMaxProfileBytes >> 20) + " MiB";
}
