/*
 * Creates, tests and deletes keys under HKEY_CLASSES_ROOT. Deletion is a mutual recursion:
 * DeleteKeyTree has DeleteSubKeys empty a key and then removes the key itself, and DeleteSubKeys
 * calls DeleteKeyTree for each child it finds.
 */
#include "imageserver/server/registry_keys.h"

#include "platform/registry.h"

bool SetKeyValue(const std::string& path, const std::string& subKey, const std::string& datum,
                 const std::string& valueName) {
    const std::string full = subKey.empty() ? path : path + "\\" + subKey;
    COpenKey key;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, full.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, key.put(), nullptr) != ERROR_SUCCESS)
        return false;
    if (datum.empty())
        return true;
    return RegSetValueExA(key.get(), valueName.empty() ? nullptr : valueName.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(datum.c_str()),
                          static_cast<DWORD>(datum.size() + 1)) == ERROR_SUCCESS;
}

namespace {

// Deletes every key below path, children first: ERROR_SUCCESS, or the first failure. Path itself stays
// open only while its children go.
LONG DeleteSubKeys(const std::string& path) {
    COpenKey key;
    LONG status = RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, key.put());
    if (status != ERROR_SUCCESS)
        return status;
    for (;;) {
        char name[256];
        // Set anew each round, since RegEnumKeyExA overwrites it with the length of the name
        // found.
        DWORD length = sizeof(name);
        // Index 0 every time: deleting a child moves the next one to the front, so counting up
        // would skip keys.
        status = RegEnumKeyExA(key.get(), 0, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            return ERROR_SUCCESS;
        if (status == ERROR_SUCCESS)
            status = DeleteKeyTree(path + "\\" + name);
        if (status != ERROR_SUCCESS)
            return status;
    }
}

}  // namespace

LONG DeleteKeyTree(const std::string& path) {
    const LONG status = DeleteSubKeys(path);
    return status != ERROR_SUCCESS ? status : RegDeleteKeyA(HKEY_CLASSES_ROOT, path.c_str());
}

// Full access is asked for, so a key that exists but may not be written gives false as well.
bool KeyExists(const std::string& path) {
    COpenKey key;
    return RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_ALL_ACCESS, key.put()) == ERROR_SUCCESS;
}
