// Path operations on POSIX paths ('/' separates components, there are no drives). A path splits into
// drive (always empty here), directory (up to and including the last '/'), file name (up to the last
// dot of the rest) and extension (that dot and what follows); joining puts a '/' after a directory that
// lacks one and a dot before an extension that lacks one.
#pragma once

#include "platform/framework_string.h"
#include "platform/types.h"

// Bits of PathParts.
inline constexpr int PATH_DRIVE = 1;
inline constexpr int PATH_DIRECTORY = 2;
inline constexpr int PATH_FILE_TITLE = 4;
inline constexpr int PATH_EXTENSION = 8;

// The path rebuilt from the chosen parts only.
CString PathParts(const CString& path, int parts);
// The directory, ending with '/' ("/App/Bin/"); empty for a bare file name.
CString PathDirectory(const CString& path);
// The file name without extension.
CString PathFileTitle(const CString& path);
// The file name with extension.
CString PathFileName(const CString& path);

// Each of these changes path in place and returns it.
CString& PathReplaceDirectory(CString& path, const char* directory);
CString& PathReplaceFileName(CString& path, const char* fileTitle);
CString& PathReplaceExtension(CString& path, const char* extension);
// One directory up: "/App/Bin/x.so" gives "/App/x.so"; "/x.so" and "Bin/x.so" stay as they are.
CString& PathParentDirectory(CString& path);
// "/App/x.so" and "Log" give "/App/Log/x.so"; a null or empty name changes nothing.
CString& PathAppendSubdirectory(CString& path, const char* name);
