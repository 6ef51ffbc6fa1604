// Module handles and module paths. A module handle is the address at which a loaded object (the
// executable or a shared library) begins; the null handle stands for the executable.
#pragma once

#include <string>

#include "platform/types.h"

using HMODULE = void*;
using HINSTANCE = HMODULE;

// The handle of the loaded module whose file name (the last path component, compared exactly) is name;
// a null name gives the executable's handle. Null when no loaded module has that name.
HMODULE GetModuleHandleA(const char* name);

// The handle of the loaded module that holds address (a function or object of that module).
// A library finds its own handle this way. Null when no loaded module holds it.
HMODULE GetModuleHandleFromAddress(const void* address);

// The full path of module (null: the executable); empty when no loaded module has that handle.
std::string ModuleFileName(HMODULE module);

// ModuleFileName into buffer: copies at most size - 1 characters and a zero, and returns the number of
// characters copied. Returns 0 for an unknown module or a missing buffer; returns size when the path
// had to be cut.
DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size);
