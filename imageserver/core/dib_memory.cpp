#include "imageserver/core/dib_memory.h"

#include <malloc.h>

#include <cstdlib>

void* DibAlloc(std::uint64_t bytes) {
    if (bytes > kMaxDibBlockBytes)
        return nullptr;
    return std::malloc(bytes == 0 ? 1 : static_cast<std::size_t>(bytes));
}

void DibFree(void* block) {
    std::free(block);
}

std::size_t DibBlockBytes(const void* block) {
    return block == nullptr ? 0 : malloc_usable_size(const_cast<void*>(block));
}
