/*
 * Serves each call on its own: a read loads the file into a temporary CProfileSnapshot and a write
 * goes through a ProfileUpdate, so nothing is kept here between calls.
 */
#include "platform/profile.h"

#include "platform/profile_snapshot.h"
#include "platform/profile_update.h"

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size,
                               LPCSTR file) {
    if (!buffer || size == 0)
        return 0;
    // Empty names, unlike null ones, keep GetString from listing names.
    if (!file)  // no file: the fallback, as a key of an empty profile gives it
        return CProfileSnapshot(nullptr).GetString("", "", fallback, buffer, size);
    return CProfileSnapshot(file).GetString(section, key, fallback, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file) {
    if (!section || !key || !file)
        return static_cast<UINT>(fallback);
    return CProfileSnapshot(file).GetInt(section, key, fallback);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!section || !file || !*file)
        return FALSE;
    ProfileUpdate update(file);
    // Commit runs only if Write succeeded.
    return update.Write(section, key, value) && update.Commit() ? TRUE : FALSE;
}
