// Numbers of the picture files' formats, most significant byte first, as PNG and zlib store them.
#pragma once

#include <cstdint>
#include <string>

inline void AppendBigEndian(std::string& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    out.append(bytes, 4);
}
