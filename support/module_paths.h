// Paths of the running executable and of loaded modules, and the long form of a path.
#pragma once

#include "platform/framework_string.h"
#include "platform/module_path.h"
#include "platform/types.h"

// Writes path with every component under the name the file system stores to out. Returns FALSE when a
// component is not found; out then holds the components found so far. Empty components (a leading '/',
// doubled '/') give only their '/'.
BOOL LongPathName(const char* path, CString& out);

// The full path of the process's executable.
CString GetExecutablePath();

// The full path of the loaded module with that file name; the executable's path when none is loaded.
CString GetModulePathByName(const char* moduleFileName);

// The long form of the module's path (null: the executable), as far as LongPathName got.
CString GetLongModulePath(HINSTANCE instance);
