/*
 * Queries the system version, setting the structure's size first as the call requires; failure
 * counts as FALSE.
 */
#include "support/version_test.h"

#include "platform/os_version.h"

BOOL IsWindowsNT4OrLater() {
    OSVERSIONINFOA info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info))
        return FALSE;
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 4 ? TRUE : FALSE;
}
