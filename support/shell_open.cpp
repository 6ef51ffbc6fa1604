/*
 * Starts the opener and takes a result above 32 as success, the ShellExecute convention.
 */
#include "support/shell_open.h"

#include "platform/shell_execute.h"

BOOL ShellOpen(const std::string& pathOrAddress) {
    return ShellExecuteA(nullptr, nullptr, pathOrAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL) > 32
               ? TRUE
               : FALSE;
}
