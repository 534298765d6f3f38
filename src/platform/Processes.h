// Starting outside programs and opening files with the desktop's default application.
#pragma once

#include <QString>

namespace platform {

class Processes {
public:
    virtual ~Processes() = default;

    // Starts the program named by a Windows-style command line, without a shell.
    // Returns false (and fills *error when given) when it could not be started.
    virtual bool start(const QString &commandLine, QString *error = nullptr) = 0;
    // Opens a file with the desktop's default application; false when that failed.
    virtual bool openWithDesktop(const QString &path) = 0;
};

} // namespace platform
