// A profile file read once, whose values are then read as GetPrivateProfileStringA and
// GetPrivateProfileIntA read them, by the same rules: for a reader of many values of a file that does
// not change meanwhile (a document being opened). It does not see later changes to the file.
#pragma once

#include "platform/profile_text.h"
#include "platform/types.h"

class CProfileSnapshot {
  public:
    // A missing, unreadable or oversized file reads as an empty one.
    explicit CProfileSnapshot(LPCSTR file);

    DWORD GetString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size) const;
    UINT GetInt(LPCSTR section, LPCSTR key, INT fallback) const;

  private:
    ProfileText m_text;
};
