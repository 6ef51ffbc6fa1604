// The class registry: a per-user hierarchical store of keys and values, kept in one text file in the
// published .reg format (see RegistryFilePath). Every call reads the file under an advisory lock; calls
// that change it write a temporary file and rename it over the old one. A file that does not parse is
// never overwritten: calls fail with ERROR_BADDB instead. Names match without regard to letter case.
#pragma once

#include <string>

#include "platform/types.h"
#include "platform/unique_handle.h"

struct RegistryKey;
using HKEY = RegistryKey*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;

// The two roots; they need not be opened or closed.
inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(std::uintptr_t{0x80000000});
inline HKEY const HKEY_CURRENT_USER = reinterpret_cast<HKEY>(std::uintptr_t{0x80000001});

struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr REGSAM MAXIMUM_ALLOWED = 0x02000000;

// Opens subKey below key, creating every missing key on the way. disposition (optional) tells
// REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY. The parent must allow KEY_CREATE_SUB_KEY.
LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD reserved, LPSTR keyClass, DWORD options, REGSAM access,
                        const void* security, PHKEY result, DWORD* disposition);

// Opens an existing key; ERROR_FILE_NOT_FOUND when it is missing.
LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);

// Stores bytes under a value name (null or empty: the key's default value). REG_SZ data carries its
// terminating zero in its size. The key must allow KEY_SET_VALUE.
LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD size);

// Reads a value. size is in/out: the buffer's size, then the value's; a buffer that is too small gives
// ERROR_MORE_DATA with the size needed. A null data pointer asks for the type and size only.
LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);

// The name of the index-th subkey, subkeys ordered by name without regard to case. nameLength is in/out:
// the buffer's size in characters, then the name's length without its zero. ERROR_MORE_DATA when the
// name does not fit, ERROR_NO_MORE_ITEMS past the last one. Keys carry no class and no time (zero).
LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameLength, DWORD* reserved, LPSTR keyClass,
                      DWORD* keyClassLength, FILETIME* lastWriteTime);

// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED when it has some, or is a root).
LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey);

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName);

LSTATUS RegCloseKey(HKEY key);

// One open key, closed when the holder goes or takes another.
using COpenKey = CUniqueHandle<HKEY, &RegCloseKey>;

// The store the calls above use: $XDG_DATA_HOME/tendril/registry.reg (the data home is ~/.local/share
// when XDG_DATA_HOME is unset, empty or relative), or the machine-wide store of the data folder that
// TENDRIL_REGISTRY_DATA_DIR names (registry_store.h).
std::string RegistryFilePath();
