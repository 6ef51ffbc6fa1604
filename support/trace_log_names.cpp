/*
 * Builds log paths by string work alone: the module and process logs share one rule applied to
 * different module paths, while the dated log keeps its template's folder and changes only the
 * file name.
 */
#include "support/trace_log_names.h"

#include "support/module_paths.h"
#include "support/paths.h"

CString LogPathBeside(CString modulePath) {
    PathParentDirectory(modulePath);
    PathAppendSubdirectory(modulePath, "Log");
    return PathReplaceExtension(modulePath, ".log");
}

CString ModuleLogPath(const std::string& moduleName) {
    return LogPathBeside(GetModulePathByName(moduleName.c_str()));
}

CString ProcessLogPath() {
    return LogPathBeside(GetExecutablePath());
}

CString DatedLogPath(const std::string& fileTemplate, const std::tm& date) {
    char suffix[128];
    // strftime returns 0 when the text does not fit, leaving the buffer unspecified; the name then
    // goes undated.
    if (std::strftime(suffix, sizeof suffix, "_%d_%B_%Y", &date) == 0)
        suffix[0] = '\0';
    CString path = fileTemplate;
    return PathReplaceFileName(path, (PathFileTitle(fileTemplate) + suffix).c_str());
}
