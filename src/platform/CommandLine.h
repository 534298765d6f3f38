// Windows-style command lines: splitting into words and resolving them into a request.
#pragma once

#include "platform/ProcessRequest.h"

#include <QString>
#include <QStringList>

namespace platform {

// Splits as the Microsoft C runtime splits a command line into argv.
QStringList splitWindowsCommandLine(const QString &commandLine);

// Resolves a command line once: a leading part that names an existing file is the program
// even when it holds blanks, else the first word is; a word without "/" is looked up on
// PATH (and kept as it is when not found there). Every argument equal to one of fileNames
// is marked as a file argument. Only inspects the file system; whether the program can run
// is decided when it is started.
ProcessRequest resolveCommandLine(const QString &commandLine, const QStringList &fileNames = {});

} // namespace platform
