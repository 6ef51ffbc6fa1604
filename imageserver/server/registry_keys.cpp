/*
 * Creates, tests and deletes registry keys by path for class registration; each call closes any
 * handle it opened before returning.
 */
#include "imageserver/server/registry_keys.h"

#include "platform/registry.h"

bool SetKeyValue(const std::string& path, const std::string& subKey, const std::string& datum,
                 const std::string& valueName) {
    const std::string full = subKey.empty() ? path : path + "\\" + subKey;
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, full.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    bool written = true;
    // An empty datum leaves the key's default or named value as it is, so one from an earlier
    // registration stays.
    if (!datum.empty()) {
        written = RegSetValueExA(key, valueName.empty() ? nullptr : valueName.c_str(), 0, REG_SZ,
                                 reinterpret_cast<const BYTE*>(datum.c_str()),
                                 static_cast<DWORD>(datum.size() + 1)) == ERROR_SUCCESS;
    }
    RegCloseKey(key);
    return written;
}

LONG DeleteKeyTree(const std::string& path) {
    HKEY key = nullptr;
    LONG status = RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, &key);
    if (status != ERROR_SUCCESS)
        return status;
    // Asks for child 0 on every pass, because deleting it moves the next one into its place;
    // counting upwards would skip children. A child that cannot be deleted ends the loop, which
    // would otherwise keep meeting it.
    for (;;) {
        char name[256];
        // Set anew on each pass, since the call overwrites it with the name's length.
        DWORD length = sizeof(name);
        status = RegEnumKeyExA(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS)
            status = DeleteKeyTree(path + "\\" + name);
        if (status != ERROR_SUCCESS) {
            RegCloseKey(key);
            return status;
        }
    }
    RegCloseKey(key);
    // RegDeleteKeyA refuses a key that still has subkeys, so this has to follow the loop.
    return RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
}

bool KeyExists(const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}
