// Document files are profile files, which are read only up to a limit (kMaxProfileBytes, 1 MiB): a
// larger file would read as if it held no settings, so it is refused as a document instead.
#pragma once

#include <string>

// Whether the file at the path is larger than a document file may be; false for a missing file.
bool IsOverDocumentSizeLimit(const std::string& path);

// The limit in words, for messages: "1 MiB".
std::string DocumentSizeLimitText();
