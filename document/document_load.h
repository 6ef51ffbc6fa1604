// Reading a document file: the one open sequence of the program and the command-line renderer. The
// file is read once, without waiting on a pipe or a device, and only when it is a regular file within
// the document size limit; its settings are then read from those bytes (defaults for the keys it
// lacks) and limited as an opened document's are.
#pragma once

#include <string>

#include "document/picture_settings.h"

enum class DocumentLoadFailure {
    kNone,
    kCantOpen,   // missing, not a regular file (a folder, a pipe, a device), or not readable
    kOverLimit,  // larger than a document file may be
    kCantRead,   // it opened, but reading it failed
};

struct DocumentLoadResult {
    DocumentLoadFailure failure = DocumentLoadFailure::kNone;
    // Why, in words ("it is a folder", the system's text for the error); empty on success.
    std::string reason;
};

// Reads the settings of the document file at `path` into `settings`, which stay as they were when it
// fails.
DocumentLoadResult LoadDocumentFile(const std::string& path, CPictureSettings& settings);
