// Mounted file systems as drives. Kernel interfaces and the memory-only folders of the
// running system hold no songs, so they would only clutter the list.
#include "files/MountedDrives.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace drives {
namespace {

// Turns the kernel's mount table into a drive list and finds which drive a folder lies on by the
// longest matching path. mountedDrives reads the table and passes its bytes to mountPointsFrom,
// which filters, sorts and removes repeats by text alone; the points left are then tested on disk.
// If the table cannot be read, the empty content still gives a list holding just the root.
const QString root = QStringLiteral("/");

bool isKernelType(const QByteArray &type)
{
    static const QSet<QByteArray> types = {
        "proc",       "sysfs",     "cgroup",   "cgroup2",   "devpts",   "devtmpfs",
        "securityfs", "pstore",    "bpf",      "debugfs",   "tracefs",  "configfs",
        "fusectl",    "mqueue",    "hugetlbfs", "autofs",   "binfmt_misc", "efivarfs",
        "rpc_pipefs", "nsfs",      "selinuxfs", "ramfs",    "squashfs", "fuse.portal",
        "fuse.gvfsd-fuse"};
    return types.contains(type);
}

// The slash is added so that "/run" covers "/run/user" but not "/runner". The root itself would
// become "//" here, which is why driveOf tests for it separately.
bool isUnder(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool isSystemFolder(const QString &mountPoint, const QByteArray &type)
{
    if (isUnder(mountPoint, QStringLiteral("/proc")) || isUnder(mountPoint, QStringLiteral("/sys"))
        || isUnder(mountPoint, QStringLiteral("/dev")))
        return true;
    // A tmpfs elsewhere, such as one on /tmp, stays in the list.
    return type == "tmpfs" && isUnder(mountPoint, QStringLiteral("/run"));
}

bool isOctalEscape(const QByteArray &field, qsizetype i)
{
    if (field.at(i) != '\\' || i + 3 >= field.size())
        return false;
    for (qsizetype k = i + 1; k <= i + 3; ++k) {
        if (field.at(k) < '0' || field.at(k) > '7')
            return false;
    }
    return true;
}

// The table writes blanks, tabs, line breaks and backslashes in names as \ooo.
QString unescaped(const QByteArray &field)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (isOctalEscape(field, i)) {
            // For example, \040 is octal for 32, a blank, so "/media/My\040Disk" becomes
            // "/media/My Disk".
            bytes += char(field.mid(i + 1, 3).toInt(nullptr, 8));
            i += 3;
        } else {
            bytes += field.at(i);
        }
    }
    return QFile::decodeName(bytes);
}

} // namespace

QStringList mountPointsFrom(const QByteArray &mountsTable)
{
    QStringList points;
    for (const QByteArray &line : mountsTable.split('\n')) {
        // The name is unescaped only after this split, otherwise a blank in it would shift the
        // type out of the third field. The empty piece after the last line break has too few
        // fields and is skipped.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        const QString point = unescaped(fields.at(1));
        if (!point.startsWith(root) || isKernelType(fields.at(2)) || isSystemFolder(point, fields.at(2)))
            continue;
        if (!points.contains(point))
            points.append(point);
    }
    points.removeAll(root);
    std::sort(points.begin(), points.end());
    points.prepend(root);
    return points;
}

QStringList mountedDrives()
{
    QFile table(QStringLiteral("/proc/self/mounts"));
    QByteArray content;
    if (table.open(QIODevice::ReadOnly))
        content = table.readAll();
    QStringList folders;
    // Containers mount single files (such as /etc/hosts) too; only folders can be browsed.
    for (const QString &point : mountPointsFrom(content)) {
        if (point == root || QFileInfo(point).isDir())
            folders.append(point);
    }
    return folders;
}

QString driveOf(const QString &folder, const QStringList &drives)
{
    QString best = root;
    for (const QString &drive : drives) {
        // The longest match wins whatever the order: with "/media" and "/media/usb", the folder
        // "/media/usb/songs" gives "/media/usb".
        if ((drive == root || isUnder(folder, drive)) && drive.size() > best.size())
            best = drive;
    }
    return best;
}

} // namespace drives
