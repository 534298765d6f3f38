// Single-instance lock: a lock file in the user's runtime folder.
#pragma once

#include "platform/InstanceLock.h"

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

class LinuxInstanceLock : public InstanceLock {
public:
    LinuxInstanceLock();
    // A lock at a given path; tests use their own.
    explicit LinuxInstanceLock(const QString &lockPath);
    ~LinuxInstanceLock() override;

    bool acquire() override;

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
