// DllRegisterServer and DllUnregisterServer against the private registry store of this test binary.
#include <gtest/gtest.h>

#include <set>

#include "imageserver/server/exports.h"
#include "platform/module_path.h"
#include "platform/registry.h"
#include "tests/imageserver/orv_test_object.h"

namespace {

// Serves both as the key name below CLSID and as the value expected in the CLSID keys of the two
// program names.
const std::string kClsid = "{6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7B}";

// The default value (empty name) or a named value of a key; "<missing>" when it cannot be read.
std::string Value(const std::string& key, const char* name = nullptr) {
    // An absent key and a key without the value give different texts; Exists and the TypeLib check
    // depend on that.
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return "<missing key>";
    char data[1024];
    DWORD size = sizeof(data), type = 0;
    const LONG status = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(h);
    if (status != ERROR_SUCCESS)
        return "<missing>";
    EXPECT_EQ(type, REG_SZ);
    EXPECT_GT(size, 0u);
    EXPECT_EQ(data[size - 1], '\0');  // written with its terminating zero
    // The size includes the terminating zero, which is dropped here: "OrvDib" is stored as 7 bytes
    // and comes back as 6 characters.
    return std::string(data, size - 1);
}

// A set makes the comparison independent of enumeration order. A missing key gives the same empty
// set as a key without subkeys.
std::set<std::string> Subkeys(const std::string& key) {
    std::set<std::string> names;
    HKEY h = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return names;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // Set again for each name, because RegEnumKeyExA replaces it with the length of the name
        // it returned.
        DWORD length = sizeof(name);
        if (RegEnumKeyExA(h, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.insert(name);
    }
    RegCloseKey(h);
    return names;
}

// A key without a default value still counts as existing, since Value then answers "<missing>".
bool Exists(const std::string& key) {
    return Value(key) != "<missing key>";
}

TEST(Registration, WritesTheElevenEntriesAndRemovesThem) {
    const std::string clsidKey = "CLSID\\" + kClsid;
    for (int round = 0; round < 2; ++round) {  // registering twice writes the same values
        ASSERT_EQ(DllRegisterServer(), S_OK);
        EXPECT_EQ(Value(clsidKey), "Image processor");
        EXPECT_EQ(Value(clsidKey + "\\InprocServer32"), ModuleFileName(nullptr));
        EXPECT_EQ(Value(clsidKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
        // The key itself is there, as the subkey list below shows, but it has no default value.
        EXPECT_EQ(Value(clsidKey + "\\TypeLib"), "<missing>");
        EXPECT_EQ(Value(clsidKey + "\\ProgID"), "OrvDib.1");
        EXPECT_EQ(Value(clsidKey + "\\VersionIndependentProgID"), "OrvDib");
        EXPECT_EQ(Value("OrvDib"), "Image processor");
        EXPECT_EQ(Value("OrvDib\\CLSID"), kClsid);
        EXPECT_EQ(Value("OrvDib\\CurVer"), "OrvDib.1");
        EXPECT_EQ(Value("OrvDib.1"), "Image processor");
        EXPECT_EQ(Value("OrvDib.1\\CLSID"), kClsid);
        // Compares the whole set, so a surplus subkey fails as well as a lacking one.
        EXPECT_EQ(Subkeys(clsidKey),
                  (std::set<std::string>{"InprocServer32", "ProgID", "TypeLib", "VersionIndependentProgID"}));
        EXPECT_EQ(Subkeys("OrvDib"), (std::set<std::string>{"CLSID", "CurVer"}));
        EXPECT_EQ(Subkeys("OrvDib.1"), (std::set<std::string>{"CLSID"}));
    }
    ASSERT_EQ(DllUnregisterServer(), S_OK);
    for (const char* gone : {"OrvDib", "OrvDib.1"}) EXPECT_FALSE(Exists(gone)) << gone;
    EXPECT_FALSE(Exists(clsidKey));
    // The parent key shared by all classes has to survive the removal.
    EXPECT_TRUE(Exists("CLSID"));
}

TEST(Registration, UnregisterWithoutTheClassKeyLeavesProgIdsAlone) {
    HKEY h = nullptr;
    // Creates one program name branch and no class key. Unregistering then still reports success,
    // but must leave this branch in place.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, "OrvDib.1\\CLSID", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &h, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(h);
    EXPECT_EQ(DllUnregisterServer(), S_OK);
    EXPECT_TRUE(Exists("OrvDib.1\\CLSID"));
}

}  // namespace
