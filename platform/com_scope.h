// Initialises the component runtime for the calling thread for the life of the scope, and undoes
// exactly what it did on every way out.
#pragma once

#include "platform/com.h"

class CComScope {
  public:
    CComScope() : m_initialised(SUCCEEDED(CoInitialize(nullptr))) {}
    ~CComScope() {
        if (m_initialised)
            CoUninitialize();
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

    bool Initialised() const { return m_initialised; }

  private:
    bool m_initialised;
};
