// How a request is started on this system: the program file is checked, and a Windows
// program is handed to wine.
#pragma once

#include "platform/ProcessRequest.h"

#include <QString>
#include <QStringList>

namespace platform {

struct ProgramLaunch {
    QString program;
    QStringList arguments;
    QString workingFolder; // empty: the editor's own
    // Why the request cannot be started; empty when it can.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Only inspects the file system, never starts anything.
ProgramLaunch planLaunch(const ProcessRequest &request);

} // namespace platform
