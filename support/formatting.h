// Formatting text into strings, loading string resources, and taking text out of streams and
// multi-strings.
#pragma once

#include <sstream>
#include <string>

#include "platform/framework_string.h"
#include "platform/types.h"

// printf-style formatting; at most 65535 characters (longer output is cut).
CString FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// As FormatString; the empty string if building the result fails in any way.
std::string FormatStdString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The string resource stringId used as the printf-style format for the arguments; at most 4095
// characters. Throws int 1 when the resource is missing.
CString FormatResource(UINT stringId, ...);

// The string resource stringId, or the empty string when it is missing.
std::string LoadStdString(UINT stringId);

// Empties out, then adds each string of list (zero-terminated strings ending with an empty one) to its
// tail. Returns the number of strings in out; a null list gives 0.
int SplitMultiString(const char* list, CStringList& out);

// The text written to stream, up to its first zero byte if it holds one. The stream is left as it is.
std::string StreamToString(const std::ostringstream& stream);
