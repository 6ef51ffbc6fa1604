// Blocks of the stored bitmap from the allocator: large blocks (placed for huge pages) hold what was
// asked, report their size, and go back with the process's free, as a client releases them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "imageserver/core/dib_memory.h"

namespace {

TEST(DibMemory, BlocksOfEverySizeHoldTheirBytesAndFreeWithFree) {
    for (std::uint64_t bytes : {std::uint64_t{0}, std::uint64_t{100}, (std::uint64_t{4} << 20) - 1,
                                std::uint64_t{4} << 20, (std::uint64_t{8} << 20) + 40}) {
        void* block = DibAlloc(bytes);
        ASSERT_NE(block, nullptr) << bytes;
        EXPECT_GE(DibBlockBytes(block), bytes) << bytes;
        std::memset(block, 0x5A, static_cast<std::size_t>(bytes));
        std::free(block);
    }
    EXPECT_EQ(DibAlloc(kMaxDibBlockBytes + 1), nullptr);
}

TEST(DibMemory, AFreedLargeBlockServesTheNextOfItsSizeOnce) {
    constexpr std::uint64_t kPicture = 3u * 1024 * 1024 + 54;  // 1024 x 1024 at 24 bits
    void* first = DibAlloc(kPicture);
    ASSERT_NE(first, nullptr);
    DibFree(first);
    void* again = DibAlloc(kPicture - 1000);
    void* another = DibAlloc(kPicture);
    EXPECT_EQ(again, first);
    EXPECT_NE(another, again);
    DibFree(another);
    void* larger = DibAlloc(kPicture * 4);  // not served by the kept block of another size
    EXPECT_NE(larger, another);
    for (void* block : {again, larger}) {
        ASSERT_NE(block, nullptr);
        std::memset(block, 0x5A, static_cast<std::size_t>(kPicture));
        std::free(block);  // a client's free takes a reused block as any other
    }
}

}  // namespace
