// A profile file read once, whose values are then read as GetPrivateProfileStringA and
// GetPrivateProfileIntA read them, by the same rules: for a reader of many values of a file that does
// not change meanwhile (a document being opened). It does not see later changes to the file.
#pragma once

#include <string_view>
#include <utility>

#include "platform/profile_text.h"
#include "platform/types.h"

class CProfileSnapshot {
  public:
    // A missing, unreadable or oversized file reads as an empty one.
    explicit CProfileSnapshot(LPCSTR file);
    // The profile text of bytes read already.
    static CProfileSnapshot OfBytes(std::string_view bytes);

    DWORD GetString(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size) const;
    UINT GetInt(LPCSTR section, LPCSTR key, INT fallback) const;

  private:
    explicit CProfileSnapshot(ProfileText text) : m_text(std::move(text)) {}

    ProfileText m_text;
};
