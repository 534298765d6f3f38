// Paths on Linux: program folder of the executable, XDG folders for the rest.
#pragma once

#include "platform/Paths.h"

#include <QString>

namespace platform {

class LinuxPaths : public Paths {
public:
    LinuxPaths() = default;
    // Treats programFolder as the running program's folder; tests use their own.
    explicit LinuxPaths(const QString &programFolder);

    QString programFolder() const override;
    QString settingsFolder() const override;
    QString windowsFolder() const override;
    QString desktopFolder() const override;
    QString stateFolder() const override;
    QString executablePath() const override;

private:
    QString m_programFolder;
};

} // namespace platform
