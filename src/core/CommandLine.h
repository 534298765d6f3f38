// Windows-style command lines: splitting into words and resolving them into a request, for
// what the user typed; file names are added to a request on their own, never as text.
#pragma once

#include "core/ProcessRequest.h"

#include <QString>
#include <QStringList>

namespace core {

// Splits as the Microsoft C runtime splits a command line into argv.
QStringList splitWindowsCommandLine(const QString &commandLine);

// Resolves a command line once: a leading part that names an existing file is the program
// even when it holds blanks, else the first word is; a word without "/" is looked up on
// PATH (and kept as it is when not found there). Only inspects the file system; whether the
// program can run is decided when it is started.
ProcessRequest resolveCommandLine(const QString &commandLine);

// A program as the user stored it (resolved as a command line, so the words after a path
// that names no file stay its own arguments), then file as one argument, then the words of
// switches.
ProcessRequest requestForFile(const QString &storedProgram, const QString &file, const QString &switches = {});

} // namespace core
