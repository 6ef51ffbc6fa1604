// Numbers of the mesh files' formats, least significant byte first, as binary glTF and STL store them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

inline void AppendLittleEndian(std::string& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.append(bytes, 4);
}

// A float's bytes as they lie in memory, which is their little-endian form on the machines we build
// for; the mesh writers copy whole arrays of floats on that account.
static_assert(std::endian::native == std::endian::little, "the mesh writers store floats as they lie");
inline unsigned char* StoreFloats(unsigned char* out, const float* values, std::size_t count) {
    std::memcpy(out, values, count * sizeof(float));
    return out + count * sizeof(float);
}
