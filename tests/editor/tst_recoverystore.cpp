// Tests of the recovery folder: this editor's private copy and lock, which copies count as
// left behind (only those whose editor no longer holds its lock, whatever process has its
// number now), and what taking, declining and setting aside a copy leaves on disk. Also the
// schedule that says when a copy is due.
#include "editor/RecoverySchedule.h"
#include "editor/RecoveryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using platform::FileLock;
using recovery::Copy;

namespace {

// Returns just the permission bits, without the file type. A path that cannot be read gives 0,
// which matches neither 0700 nor 0600, so a missing file fails the comparison.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : mode_t(0);
}

// The time is a parameter because findLeftBehind sorts by it; the encoding stays at its default.
Copy copyOf(const QString &text, const QDateTime &at)
{
    Copy copy;
    copy.name = QStringLiteral("/songs/a.mus");
    copy.title = QStringLiteral("Quillnote --/songs/a.mus");
    copy.copiedAt = at;
    copy.text = text;
    return copy;
}

// Creates the file or empties an existing one. Empty bytes succeed as well, since 0 written equals
// size 0, and that is how the lock files are made.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Plays several editors inside one process. leaveCopy puts down the files of an editor that has
// ended, a held FileLock stands for one still running, and a RecoveryStore opened on the same
// folder is the editor under test. The usual path is open, findLeftBehind, then takeOver, discard
// or setAside for what was found. The schedule tests use no files at all.
class tst_recoverystore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void ownCopyIsPrivateAndGoesAtTheEnd();
    void leftBehindOnlyWhenItsLockIsFree();
    void newestFirstDamagedLast();
    void takeDeclineAndSetAside();
    void schedule_data();
    void schedule();

private:
    // Three levels below the temporary folder, none of which init() creates, so the store has to
    // make them itself.
    QString folder() const { return m_dir->filePath(QStringLiteral("state/quillnote/recovery")); }
    // A copy as an editor that has ended left it, with or without its lock file.
    QString leaveCopy(const QString &stem, const QByteArray &bytes, bool withLock = true);

    // Owns the folder on disk: replacing or destroying the object deletes everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls this before each test and each data row. Assigning the new folder deletes the
// previous one with its copies and locks.
void tst_recoverystore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Returns the path of the copy, or an empty string if a file could not be written. The lock file
// is empty and nobody holds it, which is the state after an editor has gone.
QString tst_recoverystore::leaveCopy(const QString &stem, const QByteArray &bytes, bool withLock)
{
    QDir().mkpath(folder());
    const QString path = folder() + QLatin1Char('/') + stem + QStringLiteral(".recovery");
    if (!writeBytes(path, bytes) || (withLock && !writeBytes(folder() + QLatin1Char('/') + stem + QStringLiteral(".lock"), {})))
        return QString();
    return path;
}

void tst_recoverystore::ownCopyIsPrivateAndGoesAtTheEnd()
{
    RecoveryStore store(folder());
    QString error;
    QVERIFY2(store.open(&error), qPrintable(error));
    // Checks the parents as well as the recovery folder, because the store created all three and
    // each must be closed to other users.
    for (const QString &level : {QStringLiteral("state"), QStringLiteral("state/quillnote"), QStringLiteral("state/quillnote/recovery")})
        QCOMPARE(modeOf(m_dir->filePath(level)), mode_t(0700));
    const QString stem = QFileInfo(store.copyPath()).completeBaseName();
    // The file name starts with the process number and a dash, which is the pattern the stems in
    // the other tests follow.
    QVERIFY2(stem.startsWith(QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-')), qPrintable(stem));
    const QString lock = folder() + QLatin1Char('/') + stem + QStringLiteral(".lock");
    // The lock is refused even to a second taker in the same process. The tests that play several
    // editors here rely on that.
    QVERIFY(!FileLock::take(lock));

    const QByteArray bytes = recovery::encode(copyOf(QStringLiteral("x"), QDateTime::currentDateTimeUtc()));
    QVERIFY2(store.writeCopy(bytes, &error), qPrintable(error));
    QCOMPARE(modeOf(store.copyPath()), mode_t(0600));
    QFile written(store.copyPath());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), bytes);
    // Its own copy is never offered to itself.
    QVERIFY(store.findLeftBehind().empty());

    // After close() neither the copy nor its lock may remain. Hidden files are listed too, so a
    // leftover under a dotted name would also fail.
    store.close();
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// The process number in a copy's name may belong to another process by now, here this test's
// own: only the lock tells.
void tst_recoverystore::leftBehindOnlyWhenItsLockIsFree()
{
    const QByteArray bytes = recovery::encode(copyOf(QStringLiteral("left"), QDateTime::currentDateTimeUtc()));
    const QString pid = QString::number(QCoreApplication::applicationPid());
    // Named after this live process but with a free lock, so it has to be found. Judging by the
    // process number would miss it.
    const QString free = leaveCopy(pid + QStringLiteral("-1000"), bytes);
    const QString running = leaveCopy(QStringLiteral("4242-2000"), bytes);
    // Without a lock file nobody can be holding the lock, so this copy counts as left behind too.
    const QString lockless = leaveCopy(QStringLiteral("4343-3000"), bytes, false);
    QVERIFY(!free.isEmpty() && !running.isEmpty() && !lockless.isEmpty());
    // Kept in a variable to the end of the test, because the lock must still be held when the
    // stores search the folder.
    const auto runningLock = FileLock::take(folder() + QStringLiteral("/4242-2000.lock"));
    QVERIFY(runningLock);
    // Locks without a copy: a gone editor's is cleared away, a running one's stays.
    QVERIFY(writeBytes(folder() + QStringLiteral("/5151-4000.lock"), {}));
    const auto quietLock = FileLock::take(folder() + QStringLiteral("/5252-5000.lock"));
    QVERIFY(quietLock);

    RecoveryStore store(folder());
    QString error;
    QVERIFY(store.open(&error));
    std::vector<RecoveryStore::LeftCopy> found = store.findLeftBehind();
    QStringList paths;
    for (const RecoveryStore::LeftCopy &copy : found) {
        paths.append(copy.path);
        QVERIFY2(copy.content.copy, qPrintable(copy.content.problem));
        QCOMPARE(copy.content.copy->text, QStringLiteral("left"));
    }
    // Both copies hold the same bytes and so the same time, which leaves their order open. Both
    // lists are sorted to compare the contents alone.
    QStringList expected{lockless, free};
    paths.sort();
    expected.sort();
    QCOMPARE(paths, expected);
    QVERIFY(QFileInfo::exists(running));
    QVERIFY(!QFileInfo::exists(folder() + QStringLiteral("/5151-4000.lock")));
    QVERIFY(QFileInfo::exists(folder() + QStringLiteral("/5252-5000.lock")));

    // While this store deals with them, another start leaves them alone too.
    RecoveryStore other(folder());
    QVERIFY(other.open(&error));
    QVERIFY(other.findLeftBehind().empty());
}

// The file names run against the expected order: by name the copies come as older, damaged, newer,
// and in reverse as newer, damaged, older. Neither gives newer, older, damaged, so the order must
// come from the time inside the copies, with the unreadable one last.
void tst_recoverystore::newestFirstDamagedLast()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    leaveCopy(QStringLiteral("1-1"), recovery::encode(copyOf(QStringLiteral("older"), now.addSecs(-60))));
    leaveCopy(QStringLiteral("2-2"), "damaged");
    leaveCopy(QStringLiteral("3-3"), recovery::encode(copyOf(QStringLiteral("newer"), now)));
    RecoveryStore store(folder());
    QString error;
    QVERIFY(store.open(&error));
    const std::vector<RecoveryStore::LeftCopy> found = store.findLeftBehind();
    // Stops the test before the indexes below if a copy is missing.
    QCOMPARE(found.size(), size_t(3));
    QCOMPARE(found[0].content.copy->text, QStringLiteral("newer"));
    QCOMPARE(found[1].content.copy->text, QStringLiteral("older"));
    QVERIFY(!found[2].content.copy);
    QVERIFY(!found[2].content.problem.isEmpty());
}

// Three copies meet the three possible ends, and the folder listing afterwards shows what each one
// leaves on disk.
void tst_recoverystore::takeDeclineAndSetAside()
{
    const QByteArray bytes = recovery::encode(copyOf(QStringLiteral("song"), QDateTime::currentDateTimeUtc()));
    const QString taken = leaveCopy(QStringLiteral("1-1"), bytes);
    const QString declined = leaveCopy(QStringLiteral("2-2"), bytes);
    // Two bytes are cut off the end of the text, so this copy is found but its content cannot be
    // decoded.
    const QString damaged = leaveCopy(QStringLiteral("3-3"), bytes.left(bytes.size() - 2));
    RecoveryStore store(folder());
    QString error;
    QVERIFY(store.open(&error));
    std::vector<RecoveryStore::LeftCopy> found = store.findLeftBehind();
    QCOMPARE(found.size(), size_t(3));
    for (RecoveryStore::LeftCopy &copy : found) {
        if (copy.path == taken) {
            QVERIFY2(store.takeOver(copy, &error), qPrintable(error));
        } else if (copy.path == declined) {
            store.discard(copy);
        } else {
            QCOMPARE(copy.path, damaged);
            QCOMPARE(store.setAside(copy, &error), damaged + QStringLiteral(".damaged"));
        }
    }
    // writeCopy was never called here. The store's own copy holds the bytes of the one it took
    // over, so the text stays protected after the old file is gone.
    QFile own(store.copyPath());
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), bytes);
    const QString ownStem = QFileInfo(store.copyPath()).completeBaseName();
    // The taken and the declined copy have disappeared with their locks, and so has the lock of
    // the damaged one. The list is sorted afterwards because the own stem starts with a process
    // number that differs from run to run.
    QStringList expected{ownStem + QStringLiteral(".lock"), ownStem + QStringLiteral(".recovery"),
                         QStringLiteral("3-3.recovery.damaged")};
    expected.sort();
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    // Set aside is kept for the user, never offered again.
    RecoveryStore next(folder());
    QVERIFY(next.open(&error));
    QCOMPARE(next.findLeftBehind().size(), size_t(0));
}

// The delay is 2000 after the latest change, cut short so that a copy is due no later than 30000
// after the first one.
void tst_recoverystore::schedule_data()
{
    QTest::addColumn<QList<quint32>>("changes"); // tick counts of the changes
    QTest::addColumn<int>("delay");              // after the last one

    QTest::newRow("one change") << QList<quint32>{1000} << 2000;
    QTest::newRow("typing on restarts the wait") << QList<quint32>{1000, 1500, 2900} << 2000;
    // The first change at 1000 sets the limit at 31000. At 30000 the usual 2000 would overshoot
    // it, so 1000 remains.
    QTest::newRow("near the longest wait") << QList<quint32>{1000, 20000, 30000} << 1000;
    QTest::newRow("steady typing past it") << QList<quint32>{1000, 16000, 31000} << 0;
    // 0xFFFFF000 lies 4096 before the wrap, so 4096 + 28000 = 32096 have passed, more than the
    // longest wait. Comparing the tick values directly would make time run backwards.
    QTest::newRow("across a wrap of the tick count") << QList<quint32>{0xFFFFF000u, 28000} << 0;
    // 256 before the wrap and 100 after it make 356, well inside the longest wait, so the full
    // 2000 applies.
    QTest::newRow("just before a wrap") << QList<quint32>{0xFFFFFF00u, 100} << 2000;
}

void tst_recoverystore::schedule()
{
    QFETCH(QList<quint32>, changes);
    QFETCH(int, delay);
    RecoverySchedule schedule;
    // No row expects -1, so a row whose changes were never fed in cannot pass.
    int last = -1;
    for (const quint32 tick : changes)
        last = schedule.changed(tick);
    QCOMPARE(last, delay);
    QVERIFY(schedule.pending());

    // After a copy the next change waits from itself.
    schedule.reset();
    // 100000 later is far past the longest wait, so if reset() had kept the first change the
    // answer would be 0.
    QCOMPARE(schedule.changed(changes.last() + 100000), RecoverySchedule::quietMs);
}

QTEST_GUILESS_MAIN(tst_recoverystore)
#include "tst_recoverystore.moc"
