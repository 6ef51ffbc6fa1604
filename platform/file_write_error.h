// Why a file could not be written, for the message that says so: "can't write FILE: WHY".
#pragma once

#include <string>

struct FileWriteError {
    enum class Cause {
        None,
        System,          // `number` holds the system's error (an errno value)
        NotRegularFile,  // the path names a folder, a device or a pipe
        ReadOnlyFile,    // the file has no write permission bit
        ReadOnlyFolder,  // `path`, the folder, has no write permission bit
        PlantedLink,     // `path` is a symbolic link that another user made in a shared folder
        LineBreak,       // a value to be written holds a line break, which a line of the file cannot
    };

    Cause cause = Cause::None;
    int number = 0;
    std::string path;

    static FileWriteError FromSystem(int number) { return {Cause::System, number, {}}; }
    static FileWriteError Of(Cause cause, std::string path = {}) { return {cause, 0, std::move(path)}; }
};

// The reason in words: the system's text ("No space left on device"), or our own ("the file is read-only",
// "/tmp/out.png is a symbolic link that another user made in a folder anyone may write to").
std::string DescribeFileWriteError(const FileWriteError& error);
// The same reason as a line of its own, from a capital letter.
std::string FileWriteErrorLine(const FileWriteError& error);
