// The per-user lock that tells whether another copy of the program runs.
#include "platform/LinuxInstanceLock.h"

#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using platform::LinuxInstanceLock;

// Pins down when LinuxInstanceLock grants the lock and when it refuses it. Two lock objects on one
// path stand in for two copies of the program, and all of them live in this one process. init()
// gives each test a new temporary folder, so the file behind lockPath() never carries over from an
// earlier test.
class tst_instancelock : public QObject {
    Q_OBJECT

private slots:
    void init();
    void secondCopyIsRefused();
    void lockIsFreedWithItsHolder();
    void lockOfAnEndedCopyIsTakenOver();
    void unusableLockFolderDoesNotClaimAnotherCopy();

private:
    QString lockPath() const { return m_dir->filePath(QStringLiteral("quillnote.lock")); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_instancelock::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_instancelock::secondCopyIsRefused()
{
    LinuxInstanceLock first(lockPath());
    QVERIFY(first.acquire());
    QVERIFY(first.acquire()); // asking again keeps the lock

    LinuxInstanceLock second(lockPath());
    QVERIFY(!second.acquire());
}

void tst_instancelock::lockIsFreedWithItsHolder()
{
    {
        LinuxInstanceLock first(lockPath());
        QVERIFY(first.acquire());
    }
    LinuxInstanceLock second(lockPath());
    QVERIFY(second.acquire());
}

void tst_instancelock::lockOfAnEndedCopyIsTakenOver()
{
    // A lock file as a copy writes it, left behind by a process that has ended.
    QByteArray contents;
    {
        QLockFile written(lockPath());
        QVERIFY(written.tryLock(0));
        QFile file(lockPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read while the QLockFile still holds the lock, because its destructor removes the file
        // at the end of this block.
        contents = file.readAll();
    }
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    QVERIFY(ended.waitForStarted());
    // Taken before the wait below, since processId() gives 0 once the process has ended.
    const qint64 deadPid = ended.processId();
    QVERIFY(ended.waitForFinished());
    const qsizetype lineEnd = contents.indexOf('\n');
    QVERIFY(lineEnd > 0);
    // Only the first line, the process id, is swapped. The lines after it stay as QLockFile wrote
    // them, so the dead owner is all that sets this file apart from a live lock.
    contents.replace(0, lineEnd, QByteArray::number(deadPid));
    QFile stale(lockPath());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write(contents);
    stale.close();

    LinuxInstanceLock lock(lockPath());
    QVERIFY(lock.acquire());
}

void tst_instancelock::unusableLockFolderDoesNotClaimAnotherCopy()
{
    // Nobody creates the folder "missing", so no lock file can be made there. acquire() must still
    // answer true, because false would mean that another copy is running.
    LinuxInstanceLock lock(m_dir->filePath(QStringLiteral("missing/quillnote.lock")));
    QVERIFY(lock.acquire());
}

QTEST_GUILESS_MAIN(tst_instancelock)
#include "tst_instancelock.moc"
