// The private folders a test binary runs in.
#pragma once

#include <string>
#include <vector>

namespace testenv {

// The folder created for this test binary; XDG_DATA_HOME and XDG_CONFIG_HOME point below it.
const std::string& PrivateRoot();

// A fresh empty folder below PrivateRoot(), named after the hint.
std::string MakeTempDir(const std::string& hint);

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// Writes bytes to a file, replacing it; false when it cannot be written.
bool WriteFile(const std::string& path, const std::string& bytes);

// The names of the entries of a folder, sorted.
std::vector<std::string> NamesIn(const std::string& folder);

// Things named like a document that are not regular files, made in `folder`: a folder, a named pipe
// with no writer (a blocking open of it waits for ever) and a link to a device.
struct NotAFile {
    std::string what;
    std::string path;
    std::string reason;  // as a document load words it
};
std::vector<NotAFile> MakeNotFiles(const std::string& folder);

}  // namespace testenv
