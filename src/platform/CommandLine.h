// Windows-style command lines: splitting into words and finding the program to start.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Splits as the Microsoft C runtime splits a command line into argv.
QStringList splitWindowsCommandLine(const QString &commandLine);

struct ResolvedCommand {
    QString program;
    QStringList arguments;
    // Why the command cannot be started; empty when it can.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Finds the program of a command line on this system: a leading part that names an
// existing file is the program even when it holds blanks; a word without "/" is looked up
// on PATH; a ".exe" that is not executable here is handed to wine from PATH.
// Only inspects the file system, never starts anything.
ResolvedCommand resolveCommandLine(const QString &commandLine);

} // namespace platform
