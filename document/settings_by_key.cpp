/*
 * Turns a key and a typed text into a change of one member. The key picks a row of the document's
 * settings table, the row's kind picks how the text is parsed and which range holds, and the row's
 * member pointer says where the result goes. Each case assigns only after its checks have passed,
 * so a refused text leaves the settings alone.
 */
#include "document/settings_by_key.h"

#include <strings.h>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

using S = CPictureSettings;

bool ParseWholeInteger(const std::string& text, std::int64_t& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars takes a minus sign but no plus, so a leading plus is stepped over first.
    if (begin != end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    // An empty text or a lone "+" leaves nothing to parse, "12px" stops before the end, and a
    // number beyond 64 bits sets an error; all are refused.
    return begin != end && result.ec == std::errc() && result.ptr == end;
}

bool ParseWholeReal(const std::string& text, double& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    // The general format also reads "inf" and "nan", which only the finite check turns away.
    return begin != end && result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

}  // namespace

const CSettingEntry* FindSettingEntry(const std::string& key, int count, const CSettingEntry* table) {
    for (int row = 0; row < count; ++row) {
        if (strcasecmp(table[row].key, key.c_str()) == 0)
            return &table[row];
    }
    return nullptr;
}

std::string SetSettingByKey(CPictureSettings& settings, const std::string& key, const std::string& value) {
    const CSettingEntry* entry = FindSettingEntry(key, kDocumentSettingsCount, DocumentSettingsTable());
    if (entry == nullptr)
        return "no setting is called \"" + key + "\"";
    switch (entry->kind) {
        case SettingKind::Text:
            // std::get throws when the member is of another type, so each table row must pair its
            // kind with the matching member type.
            settings.*std::get<std::string S::*>(entry->member) = value;
            return {};
        case SettingKind::Integer: {
            // Unsigned members also take the negative numbers a file stores for their upper half.
            const auto* signedMember = std::get_if<LONG S::*>(&entry->member);
            // The member's type sets the upper limit: 3000000000 fits a DWORD member but is
            // refused for a LONG one.
            const std::int64_t largest = signedMember != nullptr ? INT32_MAX : UINT32_MAX;
            std::int64_t number = 0;
            if (!ParseWholeInteger(value, number) || number < INT32_MIN || number > largest) {
                return "\"" + std::string(entry->key) + "\" takes a whole number from " +
                       std::to_string(INT32_MIN) + " to " + std::to_string(largest) + ", not \"" + value +
                       "\"";
            }
            if (signedMember != nullptr) {
                settings.*(*signedMember) = static_cast<LONG>(number);
            } else {
                // The cast wraps modulo 2^32, so -1 is stored as 4294967295.
                settings.*std::get<DWORD S::*>(entry->member) = static_cast<DWORD>(number);
            }
            return {};
        }
        case SettingKind::Real: {
            double number = 0.0;
            if (!ParseWholeReal(value, number)) {
                return "\"" + std::string(entry->key) + "\" takes a number, not \"" + value + "\"";
            }
            settings.*std::get<double S::*>(entry->member) = number;
            return {};
        }
        case SettingKind::Unsigned: {
            std::int64_t number = 0;
            if (!ParseWholeInteger(value, number) || number < 0 || number > UINT32_MAX) {
                return "\"" + std::string(entry->key) + "\" takes a whole number from 0 to " +
                       std::to_string(UINT32_MAX) + ", not \"" + value + "\"";
            }
            settings.*std::get<DWORD S::*>(entry->member) = static_cast<DWORD>(number);
            return {};
        }
        // A list has no form as a single typed value, so it falls through to the refusal below.
        case SettingKind::StringList:
            break;
    }
    return "\"" + std::string(entry->key) + "\" cannot be set from the command line";
}
