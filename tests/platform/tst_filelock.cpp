// Tests of the lock a running program holds on a file: refused to others while its holder
// runs, free as soon as the holder is killed, and never kept alive by a program the holder
// started.
#include "platform/FileLock.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using platform::FileLock;

class tst_filelock : public QObject {
    Q_OBJECT

private slots:
    void init();
    void heldLockIsRefused();
    void killedHolderLetsGo();
    void startedProgramDoesNotKeepIt();
    void removedWhileHeld();

private:
    QString lockPath() const { return m_dir->filePath(QStringLiteral("editor.lock")); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_filelock::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_filelock::heldLockIsRefused()
{
    QString error;
    auto held = FileLock::take(lockPath(), &error);
    QVERIFY2(held, qPrintable(error));
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(lockPath()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));

    error.clear();
    QVERIFY(!FileLock::take(lockPath(), &error));
    QVERIFY2(error.isEmpty(), "a held lock is no failure");
    held.reset();
    QVERIFY(FileLock::take(lockPath()));
}

// A program killed outright still lets go: the lock is the system's, not a number in a file.
void tst_filelock::killedHolderLetsGo()
{
    // A shell that takes the lock with flock from util-linux, then becomes a sleep that
    // holds it.
    QProcess holder;
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QStringLiteral("sh"), {QStringLiteral("-c"),
                                        QStringLiteral("exec 9>>\"$0\" && flock 9 && echo locked && exec sleep 600"),
                                        lockPath()});
    QVERIFY(holder.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += holder.readAllStandardOutput()).contains("locked")
                                 || holder.state() != QProcess::Running,
                             30000);
    QCOMPARE(holder.state(), QProcess::Running);
    QVERIFY(!FileLock::take(lockPath()));
    holder.kill();
    QVERIFY(holder.waitForFinished(30000));
    QVERIFY(FileLock::take(lockPath()));
}

void tst_filelock::startedProgramDoesNotKeepIt()
{
    auto held = FileLock::take(lockPath());
    QVERIFY(held);
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("600")});
    QVERIFY(child.waitForStarted());
    held.reset();
    const bool free = FileLock::take(lockPath()) != nullptr;
    child.kill();
    child.waitForFinished();
    QVERIFY2(free, "a started program kept the lock");
}

// Whoever deletes the file while holding it leaves nothing another can lock in its place
// unseen: the next take makes a new file.
void tst_filelock::removedWhileHeld()
{
    auto held = FileLock::take(lockPath());
    QVERIFY(held);
    held->removeFile();
    QVERIFY(!QFileInfo::exists(lockPath()));
    auto next = FileLock::take(lockPath());
    QVERIFY(next);
    QVERIFY(QFileInfo::exists(lockPath()));
}

QTEST_GUILESS_MAIN(tst_filelock)
#include "tst_filelock.moc"
