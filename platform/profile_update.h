// One read-modify-write of a profile file, for saving many values as one: the file is locked against
// every other update (in this process and in others) and read once, the edits change the text in
// memory, and Commit replaces the file in one atomic write. Until then the file on disk is untouched,
// so an update either lands whole or not at all. Never start a second update of the same file, nor
// write it through the profile functions, while one is open on the same thread: it would wait for
// itself.
#pragma once

#include <memory>
#include <string>

#include "platform/file_write_error.h"
#include "platform/profile_text.h"
#include "platform/types.h"

class ProfileUpdate {
  public:
    explicit ProfileUpdate(std::string file);
    ~ProfileUpdate();
    ProfileUpdate(const ProfileUpdate&) = delete;
    ProfileUpdate& operator=(const ProfileUpdate&) = delete;

    // The edit WritePrivateProfileStringA makes, with the same rules: a null value deletes the key, a
    // null key the whole section; false, with nothing changed, for a name or value it refuses.
    bool Write(LPCSTR section, LPCSTR key, LPCSTR value);

    // Replaces the file with the edited text (nothing to write when no edit changed anything). False
    // when the file could not be read whole at the start (not a regular file, larger than the profile
    // limit) or cannot be replaced; the file is then as it was, and `error`, when given, tells why.
    bool Commit(FileWriteError* error = nullptr);

  private:
    class Lock;

    std::string m_file;
    std::unique_ptr<Lock> m_lock;
    bool m_refused = false;
    bool m_changed = false;
    ProfileText m_text;
};
