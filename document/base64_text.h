// Bytes as base64 text (RFC 4648, with padding, no line breaks), as a glTF data address embeds a
// buffer. Qt's encoder takes four times as long on a mesh's megabytes as writing them: this one looks
// up twelve bits at a time.
#pragma once

#include <cstddef>

inline constexpr std::size_t Base64Length(std::size_t bytes) {
    return (bytes + 2) / 3 * 4;
}

// Writes Base64Length(size) characters to `out`.
void EncodeBase64(const unsigned char* bytes, std::size_t size, char* out);
