#include "platform/guid.h"

#include <cstdio>
#include <cstring>

#include "platform/ascii.h"
#include "platform/com.h"

std::string GuidToString(REFGUID g) {
    // The text takes 38 characters and a zero, so 40 bytes hold it.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2],
                  g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

bool GuidFromString(const std::string& text, GUID* out) {
    std::string s = text;
    if (s.size() == 38 && s.front() == '{' && s.back() == '}')
        s = s.substr(1, 36);
    if (s.size() != 36 || s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-')
        return false;
    // Hexadecimal digits everywhere else: a dash out of place would leave bytes unread.
    const std::string hex =
        s.substr(0, 8) + s.substr(9, 4) + s.substr(14, 4) + s.substr(19, 4) + s.substr(24);
    BYTE bytes[16];
    for (std::size_t n = 0; n < 16; ++n) {
        const int hi = HexDigit(hex[2 * n]), lo = HexDigit(hex[2 * n + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[n] = static_cast<BYTE>(hi * 16 + lo);
    }
    GUID g{};
    g.Data1 = (DWORD(bytes[0]) << 24) | (DWORD(bytes[1]) << 16) | (DWORD(bytes[2]) << 8) | bytes[3];
    g.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    std::memcpy(g.Data4, bytes + 8, 8);
    if (out)
        *out = g;
    return true;
}

HRESULT StringFromCLSID(REFCLSID clsid, char** out) {
    if (!out)
        return E_INVALIDARG;
    const std::string text = GuidToString(clsid);
    auto* block = static_cast<char*>(CoTaskMemAlloc(text.size() + 1));
    *out = block;
    if (!block)
        return E_OUTOFMEMORY;
    std::memcpy(block, text.c_str(), text.size() + 1);
    return S_OK;
}
