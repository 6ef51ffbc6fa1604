#include "document/settings_string_list.h"

#include <algorithm>

#include "support/cant.h"

namespace {

// "key 0", "key 1", ...: the list key, a blank and the decimal index.
std::string ItemKey(const std::string& key, std::size_t index) {
    return key + " " + std::to_string(index);
}

}  // namespace

bool WriteStringList(CSettingsStore& store, const std::string& key, const CStringList& list) {
    // The count goes under the key itself, then the items in order under "key 0", "key 1", ...; the
    // failure records are fixed texts of the trace log, not this code's own spelling of the calls.
    if (!store.WriteInt(key, static_cast<std::int32_t>(list.size()))) {
        ReportCantMessage("WriteInt(szTemplEntry, strs.GetCount())");
        return false;
    }
    std::size_t index = 0;
    for (const std::string& item : list) {
        if (!store.WriteString(ItemKey(key, index++), item)) {
            ReportCantMessage("WriteStr( COrvString(strTemplEntry, idx ), strs.GetAt(p))");
            return false;
        }
    }
    return true;
}

bool ReadStringList(CSettingsStore& store, const std::string& key, CStringList& list) {
    CStringList keys;
    if (!store.GetKeys(keys))
        return false;
    const std::int32_t count = store.GetInt(key, 0);
    list.clear();
    for (std::int32_t index = 0; index < count; ++index) {
        const std::string itemKey = ItemKey(key, static_cast<std::size_t>(index));
        const auto matches = std::count(keys.begin(), keys.end(), itemKey);
        if (matches == 0)
            break;
        for (std::ptrdiff_t m = 0; m < matches; ++m) list.push_back(store.GetString(itemKey, {}));
    }
    return true;
}
