// Tests of the browser's drives: which mounted file systems a mounts table lists, in what
// order, with escaped names, and which drive holds a folder.
#include "files/MountedDrives.h"

#include <QtTest>

// The two data-driven tests pass fixed tables and folders to the functions in drives, so their
// results do not depend on the machine. The last test reads the machine's own mounts and so checks
// only what should hold on any system. Qt Test calls each _data slot before the test of the same
// name, then runs that test once per row.
class tst_mounteddrives : public QObject {
    Q_OBJECT

private slots:
    void mountPointsFrom_data();
    void mountPointsFrom();
    void driveOf_data();
    void driveOf();
    void thisSystemStartsWithTheRoot();
};

void tst_mounteddrives::mountPointsFrom_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QStringList>("points");

    // The type alone does not decide: tmpfs is dropped at /run and /dev/shm but kept at /tmp. The
    // doubled backslash puts the four characters \040 into the table, octal for 32, a space.
    QTest::newRow("desktop") << QByteArray(
        "sysfs /sys sysfs rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "udev /dev devtmpfs rw 0 0\n"
        "devpts /dev/pts devpts rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/sda2 / ext4 rw 0 0\n"
        "tmpfs /dev/shm tmpfs rw 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
        "/dev/sda1 /boot/efi vfat rw 0 0\n"
        "/dev/sda3 /home ext4 rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n"
        "portal /run/user/1000/doc fuse.portal rw 0 0\n"
        "/dev/sdb1 /media/u/USB\\040STICK vfat rw 0 0\n"
        "tmpfs /tmp tmpfs rw 0 0\n")
        << QStringList{"/", "/boot/efi", "/home", "/media/u/USB STICK", "/tmp"};
    // An overlay root counts although its source is no device, /work appears twice in the table
    // but once in the result, and /etc/hosts moves ahead of it, so table order is not kept.
    QTest::newRow("container") << QByteArray(
        "overlay / overlay rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "tmpfs /dev tmpfs rw 0 0\n"
        "/dev/vda1 /work ext4 rw 0 0\n"
        "/dev/vda1 /etc/hosts ext4 rw 0 0\n"
        "/dev/vda1 /work ext4 rw 0 0\n")
        << QStringList{"/", "/etc/hosts", "/work"};
    QTest::newRow("root mounted last") << QByteArray("/dev/b /srv ext4 rw 0 0\n/dev/a / ext4 rw 0 0\n")
                                       << QStringList{"/", "/srv"};
    // Octal 011 is a tab and 134 a backslash. The table has no line for the root, yet the root is
    // still expected.
    QTest::newRow("escapes") << QByteArray("/dev/c /mnt/a\\011b\\134c xfs rw 0 0\n")
                             << QStringList{"/", "/mnt/a\tb\\c"};
    // Even an empty table must yield the root, so the list is never empty.
    QTest::newRow("unreadable table") << QByteArray() << QStringList{"/"};
}

void tst_mounteddrives::mountPointsFrom()
{
    QFETCH(QByteArray, table);
    QFETCH(QStringList, points);

    QCOMPARE(drives::mountPointsFrom(table), points);
}

void tst_mounteddrives::driveOf_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("drive");

    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("/");
    QTest::newRow("on root") << QStringLiteral("/usr/share") << QStringLiteral("/");
    QTest::newRow("mount point itself") << QStringLiteral("/home") << QStringLiteral("/home");
    QTest::newRow("below a mount") << QStringLiteral("/home/u/songs") << QStringLiteral("/home");
    // All three drives hold this folder; the deepest one must win.
    QTest::newRow("nested mount wins") << QStringLiteral("/home/u/nas/x") << QStringLiteral("/home/u/nas");
    // The text starts with /home, but the next character is w and not a slash, so only the root
    // holds it.
    QTest::newRow("name prefix is not a folder") << QStringLiteral("/homework") << QStringLiteral("/");
}

void tst_mounteddrives::driveOf()
{
    QFETCH(QString, folder);
    QFETCH(QString, drive);

    // The variable may share the namespace's name, because a name before :: is looked up only
    // among namespaces and types.
    const QStringList drives = {"/", "/home", "/home/u/nas"};
    QCOMPARE(drives::driveOf(folder, drives), drive);
}

void tst_mounteddrives::thisSystemStartsWithTheRoot()
{
    const QStringList drives = drives::mountedDrives();
    // A failed QVERIFY leaves the function, so first() below is never called on an empty list.
    QVERIFY(!drives.isEmpty());
    QCOMPARE(drives.first(), QStringLiteral("/"));
    for (const QString &drive : drives)
        QVERIFY2(QFileInfo(drive).isDir(), qPrintable(drive));
}

QTEST_GUILESS_MAIN(tst_mounteddrives)
#include "tst_mounteddrives.moc"
