// The operating system's version record. This platform answers as a system of the NT family, version
// 10.0: it offers everything the callers test for (a per-thread choice of the interface language).
#pragma once

#include "platform/types.h"

inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOA {
    DWORD dwOSVersionInfoSize;  // set by the caller to sizeof(OSVERSIONINFOA)
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
};

// Fills the record; FALSE for a null record or one whose size field is not sizeof(OSVERSIONINFOA).
BOOL GetVersionExA(OSVERSIONINFOA* info);
