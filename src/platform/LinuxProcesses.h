// Starts outside programs without a shell; ".exe" programs that are not executable go
// through wine.
#pragma once

#include "platform/Processes.h"

namespace platform {

class LinuxProcesses : public Processes {
public:
    bool start(const QString &commandLine, QString *error = nullptr) override;
    bool openWithDesktop(const QString &path) override;
};

} // namespace platform
