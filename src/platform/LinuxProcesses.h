// Starts outside programs without a shell, as planLaunch decides.
#pragma once

#include "platform/Processes.h"

namespace platform {

class LinuxProcesses : public Processes {
public:
    std::unique_ptr<RunningProcess> run(const core::ProcessRequest &request, QString *error) override;
    bool openWithDesktop(const QUrl &url) override;
};

} // namespace platform
