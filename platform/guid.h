// 128-bit identifiers of classes and interfaces.
#pragma once

#include <string>

#include "platform/types.h"

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b;
}
constexpr bool IsEqualIID(REFIID a, REFIID b) {
    return a == b;
}
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) {
    return a == b;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal: the registry's form.
std::string GuidToString(REFGUID guid);

// Parses the registry form (braces optional, either letter case); false when the text is not one.
bool GuidFromString(const std::string& text, GUID* out);

// The registry form in a zero-terminated block from the task allocator; the caller frees it with
// CoTaskMemFree. E_INVALIDARG for a null out, E_OUTOFMEMORY when no block can be had.
HRESULT StringFromCLSID(REFCLSID clsid, char** out);
