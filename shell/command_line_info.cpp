/*
 * Sorts arguments into flags and file names; the base class drops flags and keeps the first file
 * name.
 */
#include "shell/command_line_info.h"

void CCommandLineInfo::ParseCommandLine(const QStringList& arguments) {
    // Index 0 is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool isLast = i + 1 == arguments.size();
        // The length tests let a lone "-" through as a file name.
        if (argument.startsWith(QLatin1String("--")) && argument.size() > 2)
            ParseParam(argument.mid(2), true, isLast);
        else if ((argument.startsWith(QLatin1Char('-')) && argument.size() > 1) ||
                 (argument.startsWith(QLatin1Char('/')) && IsSlashFlag(argument.mid(1))))
            ParseParam(argument.mid(1), true, isLast);
        else
            ParseParam(argument, false, isLast);
    }
}

void CCommandLineInfo::ParseParam(const QString& parameter, bool isFlag, bool) {
    if (isFlag || !m_strFileName.isEmpty())
        return;
    m_strFileName = parameter;
    m_nShellCommand = FileOpen;
}

// With no word accepted here, "/home/a" stays a path.
bool CCommandLineInfo::IsSlashFlag(const QString&) const {
    return false;
}
