// Document files are profile files, which are read only up to a limit (kMaxProfileBytes, 1 MiB): a
// larger file would read as if it held no settings, so it is refused as a document instead.
#pragma once

#include <string>

// The limit in words, for messages: "1 MiB".
std::string DocumentSizeLimitText();
