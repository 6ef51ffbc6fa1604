#include "imageserver/core/dib_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>

namespace {

// Blocks of a huge page and more are placed on huge-page boundaries, take whole huge pages and are
// offered them: a line drawn across a large picture then touches a few pages instead of one per row,
// and the first fill of a fresh picture (a 1024 x 1024 one is 3 MiB) faults in two pages, not 768.
constexpr std::uint64_t kHugePageBytes = std::uint64_t{2} << 20;

void* AllocHuge(std::size_t bytes) {
    const std::size_t whole = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* block = nullptr;
    if (posix_memalign(&block, kHugePageBytes, whole) != 0)
        return std::malloc(bytes);
    // Only a hint: without huge pages the block is used as it is.
    madvise(block, whole, MADV_HUGEPAGE);
    return block;
}

}  // namespace

void* DibAlloc(std::uint64_t bytes) {
    if (bytes > kMaxDibBlockBytes)
        return nullptr;
    if (bytes >= kHugePageBytes)
        return AllocHuge(static_cast<std::size_t>(bytes));
    return std::malloc(bytes == 0 ? 1 : static_cast<std::size_t>(bytes));
}

void DibFree(void* block) {
    std::free(block);
}

std::size_t DibBlockBytes(const void* block) {
    return block == nullptr ? 0 : malloc_usable_size(const_cast<void*>(block));
}
