/*
 * Keeps one lookup function for the whole program and answers text requests through it,
 * LoadStringA by way of LoadStringResource.
 */
#include "platform/string_resources.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

StringTableLookup& Installed() {
    static StringTableLookup lookup;
    return lookup;
}

}  // namespace

StringTableLookup SetStringTable(StringTableLookup lookup) {
    return std::exchange(Installed(), std::move(lookup));
}

bool LoadStringResource(UINT id, std::string& text) {
    text.clear();
    const StringTableLookup& lookup = Installed();
    if (!lookup || !lookup(id, text)) {
        // Drops whatever a failing lookup may have written.
        text.clear();
        return false;
    }
    return true;
}

int LoadStringA(UINT id, char* buffer, int size) {
    if (buffer == nullptr || size <= 0)
        return 0;
    buffer[0] = '\0';
    std::string text;
    if (!LoadStringResource(id, text))
        return 0;
    // One byte is kept for the zero: with size 4, "Hello" is cut to "Hel" and 3 is returned.
    const std::size_t copied = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<int>(copied);
}
