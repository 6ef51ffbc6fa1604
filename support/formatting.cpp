/*
 * Builds strings from printf formats, string resources, multi-strings and streams. The three
 * formatting functions share one helper that works in a fixed-size buffer; they differ in that
 * size and in how they treat failure, since only the std::string variant catches exceptions.
 */
#include "support/formatting.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/string_resources.h"

namespace {

constexpr std::size_t kFormatBuffer = 0x10000;
constexpr std::size_t kResourceFormatBuffer = 0x1000;

// Formats into a buffer of bufferSize bytes: at most bufferSize - 1 characters.
std::string FormatInto(std::size_t bufferSize, const char* format, std::va_list arguments) {
    if (format == nullptr)
        return {};
    std::string text(bufferSize, '\0');
    const int length = std::vsnprintf(text.data(), bufferSize, format, arguments);
    // vsnprintf returns the length the full text needs, not what it wrote: 70000 characters for a
    // buffer of 65536 bytes return 70000, and the minimum cuts the string to 65535. A negative
    // result, which signals an error, gives an empty string.
    text.resize(length < 0 ? 0 : std::min(static_cast<std::size_t>(length), bufferSize - 1));
    return text;
}

}  // namespace

CString FormatString(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    CString text = FormatInto(kFormatBuffer, format, arguments);
    va_end(arguments);
    return text;
}

std::string FormatStdString(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text;
    try {
        text = FormatInto(kFormatBuffer, format, arguments);
    } catch (...) {
        text.clear();
    }
    // The handler above falls through to here, so va_end runs after a failure too.
    va_end(arguments);
    return text;
}

CString FormatResource(UINT stringId, ...) {
    std::string format;
    if (!LoadStringResource(stringId, format))
        throw 1;
    std::va_list arguments;
    va_start(arguments, stringId);
    CString text = FormatInto(kResourceFormatBuffer, format.c_str(), arguments);
    va_end(arguments);
    return text;
}

std::string LoadStdString(UINT stringId) {
    std::string text;
    LoadStringResource(stringId, text);
    return text;
}

int SplitMultiString(const char* list, CStringList& out) {
    out.clear();
    if (list == nullptr)
        return 0;
    while (*list != '\0') {
        out.emplace_back(list);
        // Steps over the string and its zero byte: for "ab" followed by "c" the pointer moves by
        // 3, then by 2, and lands on the empty string that ends the list.
        list += out.back().size() + 1;
    }
    return static_cast<int>(out.size());
}

std::string StreamToString(const std::ostringstream& stream) {
    std::string text = stream.str();
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}
