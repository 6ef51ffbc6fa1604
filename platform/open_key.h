// One open registry key, closed when the holder goes or takes another: code that opens keys never
// calls RegCloseKey by hand.
#pragma once

#include <utility>

#include "platform/registry.h"

class COpenKey {
  public:
    COpenKey() = default;
    COpenKey(const COpenKey&) = delete;
    COpenKey& operator=(const COpenKey&) = delete;
    ~COpenKey() { reset(); }

    HKEY get() const noexcept { return m_key; }

    void reset() noexcept {
        if (HKEY key = std::exchange(m_key, nullptr))
            RegCloseKey(key);
    }
    // The empty slot an opening call writes the new key into; a key held is closed first.
    PHKEY put() noexcept {
        reset();
        return &m_key;
    }

  private:
    HKEY m_key = nullptr;
};
