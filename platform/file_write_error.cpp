#include "platform/file_write_error.h"

#include <cctype>
#include <cstring>

namespace {

// The C library's English description of an errno value, as the system words it.
std::string SystemText(int number) {
    const char* text = strerrordesc_np(number);
    return text ? text : "error " + std::to_string(number);
}

}  // namespace

std::string DescribeFileWriteError(const FileWriteError& error) {
    using Cause = FileWriteError::Cause;
    switch (error.cause) {
        case Cause::None:
            return "no error";
        case Cause::System:
            return SystemText(error.number);
        case Cause::NotRegularFile:
            return "it is not a regular file";
        case Cause::ReadOnlyFile:
            return "the file is read-only";
        case Cause::ReadOnlyFolder:
            return "the folder " + error.path + " is read-only";
        case Cause::PlantedLink:
            return error.path +
                   " is a symbolic link that another user made in a folder anyone may write to; it is not "
                   "followed";
        case Cause::LineBreak:
            return "a value holds a line break, which the file cannot keep";
    }
    return "unknown error";
}

std::string FileWriteErrorLine(const FileWriteError& error) {
    std::string line = DescribeFileWriteError(error);
    if (!line.empty())
        line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    return line;
}
