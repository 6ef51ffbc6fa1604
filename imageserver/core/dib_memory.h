// The blocks of the stored bitmap come from the process-wide allocator (malloc and free), which the
// program and the server share: a block handed in is released here, a block handed out is released by
// its receiver with free.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

// Largest block the server makes or accepts: 1 GiB.
inline constexpr std::uint64_t kMaxDibBlockBytes = std::uint64_t{1} << 30;

// A block of bytes, or null when none can be had or bytes exceeds kMaxDibBlockBytes.
void* DibAlloc(std::uint64_t bytes);
void DibFree(void* block);

// How many bytes a block obtained from the allocator can hold, at least the size asked for. A block
// handed in is read only within this many bytes, so a header that lies about its size cannot lead
// the server outside the block.
std::size_t DibBlockBytes(const void* block);
