// The "drives" of the file browser: the mounted file systems that hold user files, the root
// first, and which of them a folder lies on.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace drives {

// Mount points named by a mounts table (the format of /proc/self/mounts), root first and
// the rest in path order; kernel and memory-only file systems are left out, a point
// mounted twice is listed once. Never empty: the root is always there.
QStringList mountPointsFrom(const QByteArray &mountsTable);
// The folders among the mount points of this system.
QStringList mountedDrives();
// The mount point among drives that holds folder (the longest one containing it).
QString driveOf(const QString &folder, const QStringList &drives);

} // namespace drives
