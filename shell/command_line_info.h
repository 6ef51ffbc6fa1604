// The least of a framework command line: file names and flags, each handed to ParseParam. "-" and
// "--" introduce flags; "/" does only for the words a derived class accepts, so absolute paths stay
// file names.
#pragma once

#include <QString>
#include <QStringList>

class CCommandLineInfo {
  public:
    enum ShellCommand { FileNew, FileOpen };

    virtual ~CCommandLineInfo() = default;

    // Hands every argument after the program's name to ParseParam.
    void ParseCommandLine(const QStringList& arguments);

    // A parameter, with the flag prefix removed when isFlag. The first file name asks for File Open.
    virtual void ParseParam(const QString& parameter, bool isFlag, bool isLast);

    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;

  protected:
    // Whether a parameter written after "/" is a flag of this program.
    virtual bool IsSlashFlag(const QString& word) const;
};
