// One resource of the platform (a block, a key, an interface reference) held alone, and given back by
// Free when the holder goes or takes another: code that holds one never frees it by hand.
#pragma once

#include <utility>

template <class Handle, auto Free>
class CUniqueHandle {
  public:
    CUniqueHandle() = default;
    // Takes over what the caller holds.
    explicit CUniqueHandle(Handle handle) noexcept : m_handle(handle) {}
    CUniqueHandle(CUniqueHandle&& other) noexcept : m_handle(other.release()) {}
    CUniqueHandle& operator=(CUniqueHandle other) noexcept {
        std::swap(m_handle, other.m_handle);
        return *this;
    }
    ~CUniqueHandle() { reset(); }

    Handle get() const noexcept { return m_handle; }

    void reset() noexcept {
        if (Handle handle = release())
            Free(handle);
    }
    // Hands the resource to the caller, who frees it; the holder is empty afterwards.
    [[nodiscard]] Handle release() noexcept { return std::exchange(m_handle, Handle{}); }

    // The empty slot a creating or opening call writes into; what is held is given back first.
    Handle* put() noexcept {
        reset();
        return &m_handle;
    }

  private:
    Handle m_handle{};
};
