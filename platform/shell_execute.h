// Opening a document or address with the desktop's default application. The text is handed to
// `xdg-open` as one argument of an argument vector: no shell ever parses it.
#pragma once

#include <cstdint>

#include "platform/types.h"

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;

// Results of ShellExecuteA: greater than 32 means the opener was started.
inline constexpr std::intptr_t SHELL_EXECUTE_STARTED = 42;
inline constexpr std::intptr_t SE_ERR_OUT_OF_RESOURCES = 0;
inline constexpr std::intptr_t SE_ERR_FNF = 2;  // the file does not exist
inline constexpr std::intptr_t SE_ERR_ACCESSDENIED = 5;
inline constexpr std::intptr_t SE_ERR_NOASSOC = 31;  // no opener (xdg-open) could be started

// Starts `xdg-open file` without waiting for it (the opener is reaped in the background). Only the
// default verb (null or "open") is known. A text with a scheme ("https:", "mailto:") is an address and is
// passed on as it is; anything else is a path that must exist. A path beginning with '-' is passed as
// "./-..." so the opener never reads it as an option. window, parameters, directory and show are unused.
std::intptr_t ShellExecuteA(void* window, const char* verb, const char* file, const char* parameters,
                            const char* directory, int show);
