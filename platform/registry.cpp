/*
 * Implements the Reg* calls on a tree parsed anew from the registry file at each call. A handle is
 * only a remembered path with its rights: Resolve copies it out of the process-wide handle table,
 * and WithKeyNode or OpenSubKeyHandle then finds that path in the tree while WithRegistryTree
 * holds the file's lock. The lambda each call passes in does the actual work and sets *changed
 * when the tree must be written back. The table's mutex guards only the handles and is not held
 * during file work. Handles other than the two roots live until RegCloseKey deletes them.
 */
#include "platform/registry.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <set>

#include "platform/registry_store.h"

// An open key: its path from the root and the rights it was opened with. Keys are looked up by path at
// every call, so a handle always sees what the file holds now.
struct RegistryKey {
    RegistryPath path;
    // Tested by Allows at later calls; NewHandle has already replaced MAXIMUM_ALLOWED by concrete
    // rights.
    REGSAM access;
};

namespace {

constexpr size_t kMaxValueNameLength = 16383;

// The set owns the keys made by NewHandle. A handle is dereferenced only after it is found here,
// so a closed or unknown one gives ERROR_INVALID_HANDLE instead of a read of freed memory.
struct OpenHandles {
    std::mutex mutex;
    std::set<HKEY> keys;
};

OpenHandles& Handles() {
    static OpenHandles handles;
    return handles;
}

// The key a handle stands for, copied, or nothing for a handle that is not open.
std::optional<RegistryKey> Resolve(HKEY key) {
    // The roots are fixed numbers, not addresses of real objects, so they must be recognized
    // before anything dereferences the handle.
    if (key == HKEY_CLASSES_ROOT)
        return RegistryKey{{"HKEY_CLASSES_ROOT"}, KEY_ALL_ACCESS};
    if (key == HKEY_CURRENT_USER)
        return RegistryKey{{"HKEY_CURRENT_USER"}, KEY_ALL_ACCESS};
    OpenHandles& handles = Handles();
    std::lock_guard<std::mutex> guard(handles.mutex);
    if (handles.keys.count(key) == 0)
        return std::nullopt;
    // The copy is made while the guard is still held, so a RegCloseKey on another thread cannot
    // delete the key halfway through.
    return *key;
}

HKEY NewHandle(RegistryPath path, REGSAM access) {
    // Allows looks for specific bits, and MAXIMUM_ALLOWED (0x02000000) contains none of them;
    // stored as it is, it would fail every check.
    if (access & MAXIMUM_ALLOWED)
        access = KEY_ALL_ACCESS;
    HKEY key = new RegistryKey{std::move(path), access};
    OpenHandles& handles = Handles();
    std::lock_guard<std::mutex> guard(handles.mutex);
    handles.keys.insert(key);
    return key;
}

bool Allows(const RegistryKey& key, REGSAM right) {
    // Every bit of right must be present. A key opened with KEY_READ (0x20019) passes for
    // KEY_ENUMERATE_SUB_KEYS (0x0008) but not for KEY_SET_VALUE (0x0002).
    return (key.access & right) == right;
}

bool HasControlCharacter(std::string_view name) {
    for (char c : name) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return true;
    }
    return false;
}

// Appends the backslash-separated names of subKey (empty names skipped); false for a name that is
// too long or holds a control character, which the file could not carry, or a path nested too deep.
bool AppendSubKey(RegistryPath& path, LPCSTR subKey) {
    // A null or empty subKey adds nothing, so the path stays that of the key itself.
    std::string_view rest = subKey ? subKey : "";
    while (!rest.empty()) {
        const size_t slash = rest.find('\\');
        // Without a further backslash slash is npos, and substr takes all that is left.
        const std::string_view name = rest.substr(0, slash);
        if (name.size() > kMaxRegistryKeyNameLength || HasControlCharacter(name))
            return false;
        if (!name.empty())
            path.emplace_back(name);
        // The first element of a path is the root's name, so the limit counts the names below it.
        if (path.size() > kMaxRegistryDepth + 1)
            return false;
        if (slash == std::string_view::npos)
            break;
        rest.remove_prefix(slash + 1);
    }
    return true;
}

bool IsValidValueName(LPCSTR name) {
    const std::string_view text = name ? name : "";
    return text.size() <= kMaxValueNameLength && !HasControlCharacter(text);
}

// The node of a key; a root always exists, even in an empty file.
RegistryNode* Locate(RegistryTree& tree, const RegistryPath& path) {
    // Making the root here does not set *changed, so it alone never causes a write.
    return path.size() == 1 ? tree.Create(path, nullptr) : tree.Find(path);
}

// The part RegCreateKeyExA and RegOpenKeyExA share: resolves subKey below key, lets `reach` find or
// make it in the tree once the parent is known to exist there, and opens a handle when it succeeds.
template <class Reach>
LSTATUS OpenSubKeyHandle(HKEY key, LPCSTR subKey, REGSAM access, PHKEY result, RegistryAccess mode,
                         Reach reach) {
    // The result is cleared before the other checks, so every later failure leaves the caller a
    // null handle.
    if (!result)
        return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    const auto parent = Resolve(key);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    RegistryPath path = parent->path;
    if (!AppendSubKey(path, subKey))
        return ERROR_INVALID_PARAMETER;
    const LONG status = WithRegistryTree(mode, [&](RegistryTree& tree, bool* changed) {
        // The parent may have been deleted since its handle was opened. As the handle holds only a
        // path, it works again if a key is created at the same path.
        if (!Locate(tree, parent->path))
            return ERROR_KEY_DELETED;
        return reach(tree, *parent, path, changed);
    });
    // The handle is made only after the file work is over, so a key that could not be saved yields
    // none.
    if (status != ERROR_SUCCESS)
        return status;
    *result = NewHandle(std::move(path), access);
    return ERROR_SUCCESS;
}

// The part the value and enumeration calls share: checks the handle, its right and the caller's
// arguments in that order, then lets `visit` act on the key's node while the tree is held.
template <class Visit>
LSTATUS WithKeyNode(HKEY key, REGSAM right, bool argumentsValid, RegistryAccess mode, Visit visit) {
    const auto target = Resolve(key);
    if (!target)
        return ERROR_INVALID_HANDLE;
    if (!Allows(*target, right))
        return ERROR_ACCESS_DENIED;
    if (!argumentsValid)
        return ERROR_INVALID_PARAMETER;
    return WithRegistryTree(mode, [&](RegistryTree& tree, bool* changed) {
        // The node belongs to a tree that lives only for this call, so visit must not keep
        // pointers into it.
        RegistryNode* node = Locate(tree, target->path);
        if (!node)
            return ERROR_KEY_DELETED;
        return visit(*node, changed);
    });
}

}  // namespace

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, const void*,
                        PHKEY result, DWORD* disposition) {
    // Whether the key exists is known only once the file is read, so the exclusive lock is taken
    // even when nothing is created.
    bool created = false;
    const LSTATUS status = OpenSubKeyHandle(
        key, subKey, access, result, RegistryAccess::Write,
        [&](RegistryTree& tree, const RegistryKey& parent, const RegistryPath& path, bool* changed) {
            // Opening an existing key needs no KEY_CREATE_SUB_KEY right and leaves the file
            // unwritten.
            if (tree.Find(path))
                return ERROR_SUCCESS;
            if (!Allows(parent, KEY_CREATE_SUB_KEY))
                return ERROR_ACCESS_DENIED;
            tree.Create(path, &created);
            *changed = true;
            return ERROR_SUCCESS;
        });
    if (status == ERROR_SUCCESS && disposition)
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return status;
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, PHKEY result) {
    return OpenSubKeyHandle(key, subKey, access, result, RegistryAccess::Read,
                            [](RegistryTree& tree, const RegistryKey&, const RegistryPath& path, bool*) {
                                // Locate rather than Find, so that opening a root with an empty
                                // subKey works on an empty file.
                                return Locate(tree, path) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
                            });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    // Null data is accepted only together with size 0, which stores an empty value.
    const bool valid = (data || size == 0) && IsValidValueName(valueName);
    return WithKeyNode(
        key, KEY_SET_VALUE, valid, RegistryAccess::Write, [&](RegistryNode& node, bool* changed) {
            RegistryValue value{valueName ? valueName : "", type,
                                std::string(reinterpret_cast<const char*>(data), data ? size : 0)};
            // An existing value is overwritten in place: it keeps its position and the spelling of
            // its name from the first write.
            if (RegistryValue* existing = node.FindValue(value.name)) {
                existing->type = value.type;
                existing->data = std::move(value.data);
            } else {
                node.values.push_back(std::move(value));
            }
            *changed = true;
            return ERROR_SUCCESS;
        });
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    // A buffer without a size could not be checked for room.
    const bool valid = !data || size != nullptr;
    return WithKeyNode(key, KEY_QUERY_VALUE, valid, RegistryAccess::Read, [&](RegistryNode& node, bool*) {
        const RegistryValue* value = node.FindValue(valueName ? valueName : "");
        if (!value)
            return ERROR_FILE_NOT_FOUND;
        if (type)
            *type = value->type;
        if (!size)
            return ERROR_SUCCESS;
        const DWORD needed = static_cast<DWORD>(value->data.size());
        // Worked out before *size is overwritten, since it is both input and output. For a 6-byte
        // value and a 4-byte buffer nothing is copied, *size becomes 6 and the result is
        // ERROR_MORE_DATA.
        const bool fits = *size >= needed;
        if (data && fits)
            std::memcpy(data, value->data.data(), needed);
        *size = needed;
        return data && !fits ? ERROR_MORE_DATA : ERROR_SUCCESS;
    });
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameLength, DWORD*, LPSTR keyClass,
                      DWORD* keyClassLength, FILETIME* lastWriteTime) {
    const bool valid = name != nullptr && nameLength != nullptr;
    return WithKeyNode(
        key, KEY_ENUMERATE_SUB_KEYS, valid, RegistryAccess::Read, [&](RegistryNode& node, bool*) {
            // Checked first because std::next must not step past the end. The index is a position
            // in the current file, so deleting an earlier subkey moves the later ones down by one.
            if (index >= node.children.size())
                return ERROR_NO_MORE_ITEMS;
            const std::string& childName = std::next(node.children.begin(), index)->second->name;
            // The terminating zero needs room too: a 7-character name takes a buffer of 8, and
            // *nameLength then becomes 7. When the name does not fit, *nameLength is left alone.
            if (childName.size() + 1 > *nameLength)
                return ERROR_MORE_DATA;
            std::memcpy(name, childName.c_str(), childName.size() + 1);
            *nameLength = static_cast<DWORD>(childName.size());
            if (keyClass && keyClassLength && *keyClassLength > 0)
                keyClass[0] = '\0';
            if (keyClassLength)
                *keyClassLength = 0;
            if (lastWriteTime)
                *lastWriteTime = FILETIME{0, 0};
            return ERROR_SUCCESS;
        });
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey) {
    const auto parent = Resolve(key);
    if (!parent)
        return ERROR_INVALID_HANDLE;
    // Null is refused, while an empty subKey names the handle's own key.
    if (!subKey)
        return ERROR_INVALID_PARAMETER;
    RegistryPath path = parent->path;
    if (!AppendSubKey(path, subKey))
        return ERROR_INVALID_PARAMETER;
    // A path of one name is a root, refused before the file is touched.
    if (path.size() == 1)
        return ERROR_ACCESS_DENIED;
    return WithRegistryTree(RegistryAccess::Write, [&](RegistryTree& tree, bool* changed) {
        if (!Locate(tree, parent->path))
            return ERROR_KEY_DELETED;
        const RegistryNode* node = tree.Find(path);
        if (!node)
            return ERROR_FILE_NOT_FOUND;
        if (!node->children.empty())
            return ERROR_ACCESS_DENIED;
        // Handles open on the removed key stay in the table; their calls give ERROR_KEY_DELETED
        // until they are closed or the key is created again.
        tree.Remove(path);
        *changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName) {
    return WithKeyNode(key, KEY_SET_VALUE, true, RegistryAccess::Write,
                       [&](RegistryNode& node, bool* changed) {
                           const RegistryValue* value = node.FindValue(valueName ? valueName : "");
                           if (!value)
                               return ERROR_FILE_NOT_FOUND;
                           // The distance from the start of the array turns the pointer FindValue
                           // returned into the iterator erase needs.
                           node.values.erase(node.values.begin() + (value - node.values.data()));
                           *changed = true;
                           return ERROR_SUCCESS;
                       });
}

LSTATUS RegCloseKey(HKEY key) {
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    OpenHandles& handles = Handles();
    std::lock_guard<std::mutex> guard(handles.mutex);
    // The handle leaves the set before it is deleted, under the same mutex Resolve takes, so no
    // other thread can find it in between. A handle not in the set is never deleted.
    if (handles.keys.erase(key) == 0)
        return ERROR_INVALID_HANDLE;
    delete key;
    return ERROR_SUCCESS;
}
