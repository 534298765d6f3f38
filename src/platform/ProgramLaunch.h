// How a request is started on this system: the program file is checked, and a Windows
// program is handed to wine with Windows names for its file arguments.
#pragma once

#include "core/ProcessRequest.h"

#include <QString>
#include <QStringList>

namespace platform {

class WineDrives;

struct ProgramLaunch {
    QString program;
    QStringList arguments;
    QString workingFolder; // empty: the editor's own
    // Why the request cannot be started; empty when it can.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// A name ending in ".exe", ".com" or ".bat" (any case), or a file starting with "MZ".
bool isWindowsProgram(const QString &path);

// Only inspects the file system, never starts anything. File arguments of a Windows
// program are mapped through drives.
ProgramLaunch planLaunch(const core::ProcessRequest &request, const WineDrives &drives);
// The same with the drive table of the current Wine prefix.
ProgramLaunch planLaunch(const core::ProcessRequest &request);

} // namespace platform
