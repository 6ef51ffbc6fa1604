#include "document/large_block.h"

#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

}  // namespace

CLargeBlock AllocateLargeBlock(std::size_t bytes) {
    if (bytes < kHugePageBytes)
        return CLargeBlock(static_cast<BYTE*>(std::malloc(bytes == 0 ? 1 : bytes)));
    const std::size_t whole = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* block = nullptr;
    if (whole < bytes || posix_memalign(&block, kHugePageBytes, whole) != 0)
        return CLargeBlock(static_cast<BYTE*>(std::malloc(bytes)));
    madvise(block, whole, MADV_HUGEPAGE);  // only a hint: without huge pages the block is used as it is
    return CLargeBlock(static_cast<BYTE*>(block));
}
