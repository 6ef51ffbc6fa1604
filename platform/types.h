// Fixed-width integer types, result codes and small geometry types used across the component boundary.
// Widths are fixed on purpose: Linux `long` is 64-bit, these are the 32-bit values the interfaces carry.
#pragma once

#include <cstddef>
#include <cstdint>

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using INT = int;
using BOOL = int;
using HRESULT = std::int32_t;
using COLORREF = DWORD;
using LPSTR = char*;
using LPCSTR = const char*;
using LPVOID = void*;

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// The cast keeps all 32 bits but turns a set top bit into the sign, so 0x80004005 becomes
// -2147467259. SUCCEEDED and FAILED rely on that sign.
constexpr HRESULT MakeHresult(DWORD bits) {
    return static_cast<HRESULT>(bits);
}

inline constexpr HRESULT S_OK = 0;
// Positive, so SUCCEEDED holds for it as it does for S_OK; code that must tell the two apart has
// to compare with S_OK itself.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHresult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHresult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHresult(0x80004003);
inline constexpr HRESULT E_ABORT = MakeHresult(0x80004004);
inline constexpr HRESULT E_FAIL = MakeHresult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHresult(0x8000FFFF);
// The low 16 bits of a 0x8007xxxx result hold a system error code: here 5, which is
// ERROR_ACCESS_DENIED below. Likewise 0x0E is 14, ERROR_OUTOFMEMORY, and 0x57 is 87,
// ERROR_INVALID_PARAMETER.
inline constexpr HRESULT E_ACCESSDENIED = MakeHresult(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHresult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHresult(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHresult(0x80040110);
inline constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHresult(0x80040111);
inline constexpr HRESULT REGDB_E_READREGDB = MakeHresult(0x80040150);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHresult(0x80040154);
inline constexpr HRESULT CO_E_NOTINITIALIZED = MakeHresult(0x800401F0);
inline constexpr HRESULT CO_E_DLLNOTFOUND = MakeHresult(0x800401F8);
inline constexpr HRESULT CO_E_ERRORINDLL = MakeHresult(0x800401F9);

// System error codes, as the registry calls return them.
inline constexpr LONG ERROR_SUCCESS = 0;
// These failures are positive numbers, so SUCCEEDED would accept them; compare a LONG result with
// ERROR_SUCCESS instead.
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_OUTOFMEMORY = 14;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_BADDB = 1009;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// Returns result from the calling function when it is a failure: RETURN_IF_FAILED(hr);
#define RETURN_IF_FAILED(result)                           \
    do {                                                   \
        const HRESULT return_if_failed_result_ = (result); \
        if (FAILED(return_if_failed_result_))              \
            return return_if_failed_result_;               \
    } while (false)

// Colours are 0x00BBGGRR: red in the lowest byte.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    // Each byte is widened to the unsigned 32-bit type before its shift, and the top byte stays 0.
    // RGB(0x12, 0x34, 0x56) gives 0x00563412.
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return static_cast<BYTE>(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
    // The mask drops the blue byte that the shift leaves above green: 0x00563412 >> 8 is 0x5634,
    // and its low byte is 0x34.
    return static_cast<BYTE>((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
    return static_cast<BYTE>((c >> 16) & 0xFF);
}

// The fields have no initialisers, so a local declared without braces holds indeterminate values;
// POINT{} gives zeros. SIZE and RECT behave the same.
struct POINT {
    LONG x;
    LONG y;
    friend constexpr bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    LONG cx;
    LONG cy;
    friend constexpr bool operator==(const SIZE&, const SIZE&) = default;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
    // Compares the four edges as stored, so two rectangles that are both empty but lie at
    // different places are unequal.
    friend constexpr bool operator==(const RECT&, const RECT&) = default;
};

// Stops the build if LONG changes width or padding appears: two 4-byte fields make 8 bytes and
// four make 16, where Linux's 64-bit long would double both.
static_assert(sizeof(POINT) == 8 && sizeof(SIZE) == 8 && sizeof(RECT) == 16);
