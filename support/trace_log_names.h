// The file names of the three log sinks.
#pragma once

#include <ctime>
#include <string>

#include "platform/framework_string.h"

// "/App/Bin/x.so" gives "/App/Log/x.log": the module's folder, one up, then "Log", extension ".log".
CString LogPathBeside(CString modulePath);

// The log of the loaded module named moduleName (the executable's when none has that name).
CString ModuleLogPath(const std::string& moduleName);

// The log of the process's executable.
CString ProcessLogPath();

// "/Logs/trace.txt" on 5 June 2001 gives "/Logs/trace_05_June_2001.txt".
CString DatedLogPath(const std::string& fileTemplate, const std::tm& date);
