#include "imageserver/core/dib_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace {

// Blocks of a huge page and more are placed on huge-page boundaries, take whole huge pages and are
// offered them: a line drawn across a large picture then touches a few pages instead of one per row,
// and the first fill of a fresh picture (a 1024 x 1024 one is 3 MiB) faults in two pages, not 768.
constexpr std::uint64_t kHugePageBytes = std::uint64_t{2} << 20;

// The largest block kept for reuse once freed: a 4096 x 4096 picture of 24 bits.
constexpr std::size_t kMaxKeptBytes = std::size_t{64} << 20;

std::size_t WholeHugePages(std::size_t bytes) {
    return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

// The last large block freed here, kept with its pages for the next block of about its size. The
// process allocator keeps freed large blocks of its own in the same way, for a program that makes
// result after result of one size, but not blocks placed on huge-page boundaries: each of those would
// otherwise be mapped, faulted in page by page and cleared by the system anew.
class CKeptBlock {
  public:
    // The kept block when it holds `whole` bytes and at most two huge pages more (a fresh block
    // may hold up to one more, the rest of the pages mapped to place it); nullptr otherwise.
    void* Take(std::size_t whole) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_block == nullptr || m_bytes < whole || m_bytes - whole > 2 * kHugePageBytes)
            return nullptr;
        void* block = m_block;
        m_block = nullptr;
        return block;
    }

    // Keeps `block` of `bytes` usable bytes in place of the one kept before, which is freed.
    void Keep(void* block, std::size_t bytes) {
        void* older = nullptr;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            older = m_block;
            m_block = block;
            m_bytes = bytes;
        }
        std::free(older);
    }

  private:
    std::mutex m_mutex;
    void* m_block = nullptr;
    std::size_t m_bytes = 0;
};

CKeptBlock& Kept() {
    static CKeptBlock* kept = new CKeptBlock;  // never destroyed: blocks are freed until the very end
    return *kept;
}

void* AllocHuge(std::size_t bytes) {
    const std::size_t whole = WholeHugePages(bytes);
    if (void* block = Kept().Take(whole))
        return block;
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
    const std::size_t bytes = DibBlockBytes(block);
    const bool onHugePage = reinterpret_cast<std::uintptr_t>(block) % kHugePageBytes == 0;
    if (onHugePage && bytes >= kHugePageBytes && bytes <= kMaxKeptBytes)
        Kept().Keep(block, bytes);
    else
        std::free(block);
}

std::size_t DibBlockBytes(const void* block) {
    return block == nullptr ? 0 : malloc_usable_size(const_cast<void*>(block));
}
