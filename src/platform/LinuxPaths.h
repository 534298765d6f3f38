// Paths on Linux: program folder of the executable, XDG folders for the rest.
#pragma once

#include "platform/Paths.h"

namespace platform {

class LinuxPaths : public Paths {
public:
    QString programFolder() const override;
    QString settingsFolder() const override;
    QString windowsFolder() const override;
    QString desktopFolder() const override;
    QString executablePath() const override;
};

} // namespace platform
