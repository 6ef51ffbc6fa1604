// Profile (INI) files: sections of key=value lines, read and written one value at a time.
// Section and key names match without regard to letter case. A write replaces a value where it stands,
// appends a new key at the end of its section, creates the section and the file when missing, and keeps
// every other line of the file byte for byte. Every write replaces the file atomically.
#pragma once

#include "platform/types.h"

// Copies the value of `key` in `section` of `file` into `buffer` (at most size - 1 characters, then a
// zero) and returns the number of characters copied. A missing key, section or file gives `fallback`
// (trailing blanks removed; a null fallback is the empty text).
// With a null key: the names of the section's keys, each ended by a zero, the list ended by a second zero.
// With a null section: the names of the file's sections in the same form. A list that does not fit is
// cut, still ends in two zeros, and the result is size - 2.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size,
                               LPCSTR file);

// The leading signed decimal number of the value of `key`; `fallback` when the key is missing or its
// value is empty, 0 when the value does not begin with a number. Numbers beyond the 32-bit range are
// limited to it. Cast the result to INT for negative values.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file);

// Stores `value` under `key`. A null value deletes the key; a null key deletes the whole section.
// FALSE when the file cannot be written (read-only file or folder, full disk, a file too large or not a
// regular file, a name or value with a line break); the old file is then left as it was.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
