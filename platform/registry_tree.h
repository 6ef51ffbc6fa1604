// The registry held in memory, and its text form: the published .reg format, one [full\key\path]
// section per key followed by its values (@ for the default value, "name" otherwise; strings in
// quotes, dword:hex, hex:bytes and hex(type):bytes).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

// Limits of key names and of nesting (below the root), kept by the file and by every call.
inline constexpr size_t kMaxRegistryKeyNameLength = 255;
inline constexpr size_t kMaxRegistryDepth = 512;

// Orders names by their lower-case ASCII form, as registry names compare.
struct RegistryNameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

struct RegistryValue {
    std::string name;  // empty for the default value
    DWORD type = 0;
    std::string data;  // raw bytes, REG_SZ with its terminating zero
};

struct RegistryNode {
    std::string name;  // spelt as when it was created
    std::vector<RegistryValue> values;
    std::map<std::string, std::unique_ptr<RegistryNode>, RegistryNameLess> children;

    RegistryNode* Child(const std::string& childName) const;
    RegistryValue* FindValue(std::string_view valueName);
};

// A key's path from its root: {"HKEY_CLASSES_ROOT", "CLSID", "{...}"}.
using RegistryPath = std::vector<std::string>;

// Where a text that is not a registry file goes wrong: the first line that does not read (counted from
// 1, as an editor counts), and that line (its continuations joined).
struct RegistryParseError {
    size_t line = 0;
    std::string text;
};

class RegistryTree {
  public:
    // Null when the text is not a registry file of this format, with the line that says so in error.
    static std::unique_ptr<RegistryTree> Parse(std::string_view text, RegistryParseError* error = nullptr);
    std::string Serialize() const;

    RegistryNode* Find(const RegistryPath& path);
    // Creates the missing keys of the path; created tells whether the last one was new.
    RegistryNode* Create(const RegistryPath& path, bool* created);
    // Removes the last key of the path from its parent; false when it is missing.
    bool Remove(const RegistryPath& path);

  private:
    RegistryNode m_top;  // its children are the roots
};
