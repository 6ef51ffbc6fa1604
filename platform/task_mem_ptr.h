// One block of the task allocator (as StringFromCLSID or GetPalette hand out), freed when the holder
// goes or takes another: code that holds such a block never calls CoTaskMemFree by hand.
#pragma once

#include <utility>

#include "platform/com.h"

template <class T>
class CTaskMemPtr {
  public:
    CTaskMemPtr() = default;
    // Takes over a block the caller holds.
    explicit CTaskMemPtr(T* p) noexcept : m_p(p) {}
    CTaskMemPtr(CTaskMemPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
    CTaskMemPtr& operator=(CTaskMemPtr other) noexcept {
        std::swap(m_p, other.m_p);
        return *this;
    }
    ~CTaskMemPtr() { reset(); }

    T* get() const noexcept { return m_p; }

    void reset() noexcept { CoTaskMemFree(std::exchange(m_p, nullptr)); }

    // The empty slot a call writes its new block into; a block held is freed first.
    T** put() noexcept {
        reset();
        return &m_p;
    }

  private:
    T* m_p = nullptr;
};
