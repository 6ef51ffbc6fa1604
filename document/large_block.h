// Blocks of megabytes that a file's bytes are made in before they are written: placed on huge-page
// boundaries and offered huge pages, so that a fresh process, as tendril-render is for every file,
// faults in a page per 2 MiB of them instead of one per 4 KiB (a mesh of the gallery's fir spent more
// time so than making its bytes).
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "platform/types.h"

struct CLargeBlockFree {
    void operator()(BYTE* block) const { std::free(block); }
};
using CLargeBlock = std::unique_ptr<BYTE[], CLargeBlockFree>;

// A block of `bytes` bytes, uncleared; null when there is no memory for it.
CLargeBlock AllocateLargeBlock(std::size_t bytes);
