// QLockFile records the owner's PID, so a lock left by a crashed copy is taken over.
#include "platform/LinuxInstanceLock.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace platform {
namespace {

QString defaultLockPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QStringLiteral("/quillnote.lock");
}

} // namespace

LinuxInstanceLock::LinuxInstanceLock()
    : LinuxInstanceLock(defaultLockPath())
{
}

LinuxInstanceLock::LinuxInstanceLock(const QString &lockPath)
    : m_lock(std::make_unique<QLockFile>(lockPath))
{
    m_lock->setStaleLockTime(0);
}

LinuxInstanceLock::~LinuxInstanceLock() = default;

bool LinuxInstanceLock::acquire()
{
    if (m_lock->isLocked() || m_lock->tryLock(0))
        return true;
    // Only a lock held by someone else means another copy; a lock file that cannot be
    // written at all must not keep the program from starting.
    return m_lock->error() != QLockFile::LockFailedError;
}

} // namespace platform
