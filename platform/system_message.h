// The system's message texts for result codes: our own table for the HRESULTs the system uses, and the
// C library's descriptions for errno values. A code with no text makes the call fail, so callers can
// fall back to a text of their own.
#pragma once

#include "platform/types.h"

inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;

// US English, and the neutral language 0 meaning "any".
inline constexpr DWORD LANG_ENGLISH_US = 1033;

// Writes the text for messageId into buffer (size bytes, zero-terminated) and returns its length.
// Returns 0 and leaves the buffer empty when FORMAT_MESSAGE_FROM_SYSTEM is not given, the language is not
// English or neutral, the code has no text, or the text does not fit. source and arguments are unused.
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId, char* buffer,
                     DWORD size, void* arguments);
