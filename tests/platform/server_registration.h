// Registers an in-process server through the ordinary registry calls, into whichever store they write.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/guid.h"
#include "platform/registry.h"

// The path goes into the key's unnamed default value. A failed ASSERT_EQ returns from this
// function only, so the calling test runs on unless it checks for a fatal failure itself.
inline void RegisterInprocServer(REFCLSID clsid, const std::string& path) {
    const std::string keyPath = "CLSID\\" + GuidToString(clsid) + "\\InprocServer32";
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size counts the terminating null: a path of 10 characters is stored as 11 bytes.
    ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                             static_cast<DWORD>(path.size() + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
}
