// Where the program's files live on this system.
#pragma once

#include <QString>

namespace platform {

class Paths {
public:
    virtual ~Paths() = default;

    // Folder of the running program, with a trailing "/".
    virtual QString programFolder() const = 0;
    // Folder that holds "quill.ini" and "default_sgsd.ini", with a trailing "/".
    virtual QString settingsFolder() const = 0;
    // Private per-user folder standing in for the Windows folder, without a trailing "/".
    virtual QString windowsFolder() const = 0;
    // The user's desktop folder, without a trailing "/".
    virtual QString desktopFolder() const = 0;
    // The program's per-user state (what outlives a run but is no setting), without a
    // trailing "/"; not created here.
    virtual QString stateFolder() const = 0;
    // The running program's own executable, for shortcuts that start it again.
    virtual QString executablePath() const = 0;
};

} // namespace platform
