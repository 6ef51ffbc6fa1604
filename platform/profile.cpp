#include "platform/profile.h"

#include <sys/stat.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/profile_snapshot.h"
#include "platform/profile_text.h"

namespace {

constexpr mode_t kNewProfileMode = 0666;

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names that could not be read back as written: empty, spanning lines, or taken for other syntax.
bool IsWritableSection(std::string_view section) {
    return !section.empty() && !HasLineBreak(section) && section.find(']') == std::string_view::npos;
}

bool IsWritableKey(std::string_view key) {
    return !key.empty() && !HasLineBreak(key) && key.find('=') == std::string_view::npos &&
           key.front() != '[' && key.front() != ';';
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size,
                               LPCSTR file) {
    if (!buffer || size == 0)
        return 0;
    if (!file)  // no file: the fallback, as a key of an empty profile gives it
        return CProfileSnapshot(nullptr).GetString("", "", fallback, buffer, size);
    return CProfileSnapshot(file).GetString(section, key, fallback, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT fallback, LPCSTR file) {
    if (!section || !key || !file)
        return static_cast<UINT>(fallback);
    return CProfileSnapshot(file).GetInt(section, key, fallback);
}

BOOL WritePrivateProfileStringA(LPCSTR sectionText, LPCSTR keyText, LPCSTR value, LPCSTR file) {
    if (!sectionText || !file || !*file)
        return FALSE;
    const std::string_view section = TrimBlanks(sectionText);
    if (!IsWritableSection(section))
        return FALSE;
    const std::string_view key = keyText ? TrimBlanks(keyText) : std::string_view();
    if (keyText && !IsWritableKey(key))
        return FALSE;
    if (value && HasLineBreak(value))
        return FALSE;

    // One read-modify-write at a time in this process, so two threads never lose each other's change.
    static std::mutex writing;
    std::lock_guard<std::mutex> guard(writing);
    const FileReadResult read = ReadRegularFile(file, kMaxProfileBytes);
    if (read.status == FileReadStatus::Refused)
        return FALSE;
    ProfileText profile(read.bytes);
    if (!keyText) {
        if (!profile.DeleteSection(section))
            return TRUE;
    } else if (!value) {
        if (!profile.DeleteKey(section, key))
            return TRUE;
    } else {
        profile.SetValue(section, key, value);
    }
    return ReplaceFileAtomically(file, profile.Bytes(), kNewProfileMode) ? TRUE : FALSE;
}
