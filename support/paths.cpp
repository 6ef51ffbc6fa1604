/*
 * Edits paths purely as text: split into parts, change or clear some, join again. The pieces from
 * Split keep their own separators, so joining them unchanged gives back the same path, and Join
 * adds a separator only where a replacement lacks one. The functions that change a path in place
 * assign the joined result to their argument and return it, so calls can be nested.
 */
#include "support/paths.h"

#include <string_view>

namespace {

struct SplitParts {
    CString drive;
    CString directory;
    CString fileTitle;
    CString extension;
};

SplitParts Split(std::string_view path) {
    SplitParts parts;
    const std::size_t slash = path.rfind('/');
    std::string_view name = path;
    if (slash != std::string_view::npos) {
        parts.directory = CString(path.substr(0, slash + 1));
        name = path.substr(slash + 1);
    }
    // Only the name is searched, so the dot in "/a.b/c" starts no extension. The last dot counts:
    // "x.tar.gz" gives "x.tar" and ".gz", while ".rc" is all extension with an empty title.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        parts.fileTitle = CString(name);
    } else {
        parts.fileTitle = CString(name.substr(0, dot));
        parts.extension = CString(name.substr(dot));
    }
    return parts;
}

CString Join(const SplitParts& parts) {
    CString path = parts.drive + parts.directory;
    if (!parts.directory.empty() && parts.directory.back() != '/')
        path += '/';
    path += parts.fileTitle;
    if (!parts.extension.empty() && parts.extension.front() != '.')
        path += '.';
    path += parts.extension;
    return path;
}

// Puts value (none for null) in place of one part of path.
CString& ReplacePart(CString& path, CString SplitParts::*part, const char* value) {
    SplitParts split = Split(path);
    // A null extension turns "a.txt" into "a"; the value "bak" gives "a.bak", with the dot put in
    // by Join.
    split.*part = value ? value : "";
    return path = Join(split);
}

}  // namespace

CString PathParts(const CString& path, int parts) {
    SplitParts split = Split(path);
    if (!(parts & PATH_DRIVE))
        split.drive.clear();
    if (!(parts & PATH_DIRECTORY))
        split.directory.clear();
    if (!(parts & PATH_FILE_TITLE))
        split.fileTitle.clear();
    if (!(parts & PATH_EXTENSION))
        split.extension.clear();
    return Join(split);
}

CString PathDirectory(const CString& path) {
    return PathParts(path, PATH_DIRECTORY);
}

CString PathFileTitle(const CString& path) {
    return PathParts(path, PATH_FILE_TITLE);
}

CString PathFileName(const CString& path) {
    return PathParts(path, PATH_FILE_TITLE | PATH_EXTENSION);
}

CString& PathReplaceDirectory(CString& path, const char* directory) {
    return ReplacePart(path, &SplitParts::directory, directory);
}

CString& PathReplaceFileName(CString& path, const char* fileTitle) {
    return ReplacePart(path, &SplitParts::fileTitle, fileTitle);
}

CString& PathReplaceExtension(CString& path, const char* extension) {
    return ReplacePart(path, &SplitParts::extension, extension);
}

CString& PathParentDirectory(CString& path) {
    const CString directory = PathDirectory(path);
    const std::size_t last = directory.rfind('/');
    // A directory part ends with '/', so last is its final index and is 0 only for the root, where
    // last - 1 below would wrap around.
    if (last == CString::npos || last == 0)
        return path;
    const std::size_t before = directory.rfind('/', last - 1);
    if (before == CString::npos)
        return path;
    // For "/App/Bin/" last is 8 and before is 4, so the first five characters, "/App/", remain.
    return PathReplaceDirectory(path, directory.substr(0, before + 1).c_str());
}

CString& PathAppendSubdirectory(CString& path, const char* name) {
    if (name == nullptr || *name == '\0')
        return path;
    SplitParts split = Split(path);
    // The directory is empty or already ends with '/', so the name can follow directly; Join then
    // closes it with the missing '/'.
    split.directory += name;
    return path = Join(split);
}
