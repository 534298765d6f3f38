// Tests of the one writer every file goes through: a written file is whole, keeps its mode
// and links; a disk that fails at any step (part way, no room, sync, rename, while putting
// the old bytes back) leaves the old file as it was, no copy beside it, and a Japanese reason.
#include "platform/FileWriting.h"
#include "platform/Platform.h"
#include "support/FailingDisk.h"
#include "support/WriteLimits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs writeWholeFile on a song in a temporary folder while a FailingDisk stands in for the
// system's file calls. Each test starts from init, which makes a new folder, clears the disk's
// failures and installs it; cleanup takes it out again before the folder is deleted. A failure is
// chosen by setting fields of m_disk before the write. Afterwards the tests look at the bytes, the
// mode, the reason and, in most cases, the folder's entries, where a forgotten copy would show.
// The names given to such copies are checked through isSaveCopyName.
enum class Failure { WriteStopsPartWay, NoRoom, SyncFailsOnce, SyncAlwaysFails, RenameFails };

// An unreadable file gives a marker text instead of empty bytes, so it cannot pass for an empty
// file in a comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Prepares files with plain QFile, so the state before a test does not depend on the writer being
// tested.
bool writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Follows links, and keeps the set-user, set-group and sticky bits along with the nine permission
// bits. A failed stat leaves the zeroed struct, so the mode reads as 0.
mode_t modeOf(const QString &path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

// Lets the enum be stored in a QVariant, which the data table's column and QFETCH need.
Q_DECLARE_METATYPE(Failure)

class tst_filewriting : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesWholeAndKeepsTheMode_data();
    void writesWholeAndKeepsTheMode();
    void writesTheFileALinkNames();
    void readOnlyFileIsNotReplaced();
    void failingDiskLeavesTheOldFile_data();
    void failingDiskLeavesTheOldFile();
    void refusedRenameIsWrittenInPlace_data();
    void refusedRenameIsWrittenInPlace();
    void copyIsHiddenAndNamedForItsFile_data();
    void copyIsHiddenAndNamedForItsFile();
    void saveCopyNames_data();
    void saveCopyNames();

private:
    QString folder() const { return m_dir->path() + QStringLiteral("/songs"); }
    QString song() const { return folder() + QStringLiteral("/song.mus"); }
    // Hidden entries are included because a save copy's name starts with a dot; without them a
    // leftover copy would go unseen.
    QStringList folderEntries() const
    {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    testing::FailingDisk m_disk;
};

void tst_filewriting::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(folder()));
    // A fresh object drops the limits and errors set by the test before. The installed pointer
    // stays valid because m_disk is a member and lives as long as the test object.
    m_disk = testing::FailingDisk();
    platform::install(&m_disk);
}

void tst_filewriting::cleanup()
{
    platform::install(static_cast<platform::FileWriteCalls *>(nullptr));
    // Rows with a locked folder took away its write permission; without it the temporary directory
    // could not delete the song inside.
    QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_dir.reset();
}

void tst_filewriting::writesWholeAndKeepsTheMode_data()
{
    QTest::addColumn<int>("oldMode"); // -1: no old file
    QTest::addColumn<int>("givenMode");
    QTest::addColumn<int>("expectedMode");
    QTest::newRow("a new file: 0666 less the umask") << -1 << -1 << 0644;
    QTest::newRow("an old file keeps its mode") << 0640 << -1 << 0640;
    QTest::newRow("a given mode") << 0600 << 0755 << 0755;
}

void tst_filewriting::writesWholeAndKeepsTheMode()
{
    QFETCH(int, oldMode);
    QFETCH(int, givenMode);
    QFETCH(int, expectedMode);
    // The umask belongs to the whole process, so the guard puts it back even when a failed check
    // returns early. With 022 a new file gets 0666 & ~022 = 0644.
    const mode_t savedMask = ::umask(022);
    const auto restoreMask = qScopeGuard([savedMask] { ::umask(savedMask); });
    if (oldMode >= 0) {
        QVERIFY(writeRaw(song(), QByteArray(5000, 'o')));
        // Set by chmod, since the mode a file is created with is cut by the umask.
        QCOMPARE(::chmod(QFile::encodeName(song()).constData(), mode_t(oldMode)), 0);
    }
    platform::WriteOptions options;
    // With -1 options.mode stays as constructed, so the writer picks the mode: that of the old
    // file, or the default for a new one.
    if (givenMode >= 0)
        options.mode = mode_t(givenMode);
    const QByteArray bytes = QByteArray(300000, 'n') + "\r\n";
    QString error;

    QVERIFY2(platform::writeWholeFile(song(), bytes, &error, options), qPrintable(error));

    QVERIFY(readAll(song()) == bytes);
    QCOMPARE(int(modeOf(song())), expectedMode);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("song.mus")});
}

// The link stays a link, so the song in the other folder is the one that changes.
void tst_filewriting::writesTheFileALinkNames()
{
    // Lies beside the songs folder, so that folder holds nothing but the link, and a copy left
    // there would be noticed.
    const QString real = m_dir->path() + QStringLiteral("/real.mus");
    QVERIFY(writeRaw(real, "old"));
    QVERIFY(QFile::link(real, song()));
    QString error;

    QVERIFY2(platform::writeWholeFile(song(), "new", &error), qPrintable(error));

    QVERIFY(QFileInfo(song()).isSymLink());
    QCOMPARE(readAll(real), QByteArray("new"));
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("song.mus")});
}

void tst_filewriting::readOnlyFileIsNotReplaced()
{
    QVERIFY(writeRaw(song(), "old"));
    // The folder stays writable, so a rename over the song would be allowed by the system; the
    // write must be refused because of the file's own mode.
    QVERIFY(QFile::setPermissions(song(), QFileDevice::ReadOwner));
    QString error;
    bool written = false;
    {
        // Lives for the write alone and is gone at the closing brace, before the file is read
        // back.
        const testing::FolderModesBindRoot asAUser;
        written = platform::writeWholeFile(song(), "new", &error);
    }

    QVERIFY(!written);
    QCOMPARE(readAll(song()), QByteArray("old"));
    QCOMPARE(error, QStringLiteral("アクセスが拒否されました（権限がありません）。"));
}

// The old text is 6890 bytes (1390 digits and 500 times 11 other bytes), so 9000 is longer and
// 1000 is shorter. The first three rows go through a new file, the others write over the old one.
void tst_filewriting::failingDiskLeavesTheOldFile_data()
{
    QTest::addColumn<bool>("lockedFolder");
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<int>("newSize");
    QTest::addColumn<QString>("reason");
    const QString full = QStringLiteral("ディスクの空き容量が足りません。");
    const QString ioError = QStringLiteral("ディスクの読み書きに失敗しました（入出力エラー）。");
    QTest::newRow("new file: the disk fills part way")
        << false << Failure::WriteStopsPartWay << 9000 << full;
    QTest::newRow("new file: it cannot be synced") << false << Failure::SyncFailsOnce << 9000 << ioError;
    QTest::newRow("new file: it cannot take the old one's place")
        << false << Failure::RenameFails << 9000 << QStringLiteral("ファイルが使用中です。");
    QTest::newRow("in place: no room for the new text") << true << Failure::NoRoom << 9000 << full;
    QTest::newRow("in place: longer text, the disk fills part way")
        << true << Failure::WriteStopsPartWay << 9000 << full;
    QTest::newRow("in place: shorter text, it cannot be synced")
        << true << Failure::SyncFailsOnce << 1000 << ioError;
    QTest::newRow("in place: the old bytes cannot be synced back either")
        << true << Failure::SyncAlwaysFails << 1000
        << ioError + QStringLiteral("\r\n元の内容にも戻せませんでした（ディスクの読み書きに失敗しました"
                                    "（入出力エラー））。ファイルが壊れているかもしれません。");
}

void tst_filewriting::failingDiskLeavesTheOldFile()
{
    QFETCH(bool, lockedFolder);
    QFETCH(Failure, failure);
    QFETCH(int, newSize);
    QFETCH(QString, reason);
    QByteArray old;
    for (int i = 0; i < 500; ++i)
        old += QByteArray::number(i) + " o4cdefga\r\n";
    QVERIFY(writeRaw(song(), old));
    // Without write permission on the folder no new file can be made in it, which leaves writing
    // in place as the one way.
    if (lockedFolder)
        QVERIFY(QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    switch (failure) {
    // A new file stops after 700 of its 9000 bytes. In place the limit is 6890 + 50 = 6940, so the
    // old text is gone and must be put back. Reserving room reports "not supported", so the
    // failure comes from the write itself.
    case Failure::WriteStopsPartWay:
        // In place the new text has overwritten all of the old one when the disk fills.
        m_disk.writeLimit = lockedFolder ? old.size() + 50 : 700;
        m_disk.fallocateError = EOPNOTSUPP;
        break;
    case Failure::NoRoom:
        m_disk.fallocateError = ENOSPC;
        break;
    case Failure::SyncFailsOnce:
        // The single failure hits the sync of the new text; the sync after the old bytes are put
        // back then succeeds, so the reason has one part.
        m_disk.syncFailures = 1;
        break;
    case Failure::SyncAlwaysFails:
        m_disk.syncFailures = -1;
        break;
    case Failure::RenameFails:
        m_disk.renameError = EBUSY;
        break;
    }
    QString error;
    bool written = true;
    {
        const testing::FolderModesBindRoot asAUser;
        written = platform::writeWholeFile(song(), QByteArray(newSize, 'n'), &error,
                                           {lockedFolder, std::nullopt});
    }

    QVERIFY(!written);
    // Holds for the row where every sync fails too: the message warns of possible damage, yet the
    // old bytes must have been written back.
    QVERIFY(readAll(song()) == old);
    QCOMPARE(error, reason);
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("song.mus")});
}

void tst_filewriting::refusedRenameIsWrittenInPlace_data()
{
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("a song: written in place") << true;
    QTest::newRow("a file that is only ever replaced: refused") << false;
}

// A shared folder (sticky, as /tmp) takes the new file but not over another user's file.
void tst_filewriting::refusedRenameIsWrittenInPlace()
{
    QFETCH(bool, inPlace);
    QVERIFY(writeRaw(song(), "old"));
    // EPERM is what the system answers for such a folder. The test owns its folder, so the disk
    // has to supply the error.
    m_disk.renameError = EPERM;
    QString error;

    const bool written = platform::writeWholeFile(song(), "new", &error, {inPlace, std::nullopt});

    QCOMPARE(written, inPlace);
    QCOMPARE(readAll(song()), inPlace ? QByteArray("new") : QByteArray("old"));
    QCOMPARE(folderEntries(), QStringList{QStringLiteral("song.mus")});
}

void tst_filewriting::copyIsHiddenAndNamedForItsFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("copyStart");
    QTest::newRow("a song") << QStringLiteral("曲.mus") << QStringLiteral(".曲.mus.quill-save-");
    // 250 bytes, more than a copy's name can hold beside its marker.
    const QString longName = QString(246, u'l') + QStringLiteral(".mus");
    QTest::newRow("a name near the limit") << longName << QStringLiteral(".") + QString(236, u'l') + QStringLiteral(".quill-save-");
}

// What a kill before the rename would leave behind is hidden and says whose it is.
void tst_filewriting::copyIsHiddenAndNamedForItsFile()
{
    QFETCH(QString, name);
    QFETCH(QString, copyStart);
    const QString path = folder() + QLatin1Char('/') + name;
    QString error;

    QVERIFY2(platform::writeWholeFile(path, "new", &error), qPrintable(error));

    // The copy no longer exists after the rename, so its name comes from what the disk recorded as
    // the rename's source.
    const QString copy = QFileInfo(QFile::decodeName(m_disk.renamedFrom)).fileName();
    QVERIFY2(copy.startsWith(copyStart), qPrintable(copy));
    QVERIFY(platform::isSaveCopyName(copy));
    QCOMPARE(readAll(path), QByteArray("new"));
}

// A copy's name starts with a dot, has a file's name before the marker and ends with exactly six
// characters after it. Each false row breaks one of these, so that a user's own file is not taken
// for a leftover.
void tst_filewriting::saveCopyNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("isCopy");
    QTest::newRow("a copy") << QStringLiteral(".song.mus.quill-save-Ab3xY9") << true;
    QTest::newRow("a copy of quill.ini") << QStringLiteral(".quill.ini.quill-save-000000") << true;
    QTest::newRow("not hidden") << QStringLiteral("song.mus.quill-save-Ab3xY9") << false;
    QTest::newRow("five letters") << QStringLiteral(".song.mus.quill-save-Ab3xY") << false;
    QTest::newRow("seven letters") << QStringLiteral(".song.mus.quill-save-Ab3xY9z") << false;
    QTest::newRow("no file's name") << QStringLiteral(".quill-save-Ab3xY9") << false;
    QTest::newRow("another program's copy") << QStringLiteral(".song.mus.swp") << false;
    QTest::newRow("a song named like one, with an extension") << QStringLiteral(".a.quill-save-Ab3xY9.mus") << false;
}

void tst_filewriting::saveCopyNames()
{
    QFETCH(QString, name);
    QFETCH(bool, isCopy);
    QCOMPARE(platform::isSaveCopyName(name), isCopy);
}

QTEST_GUILESS_MAIN(tst_filewriting)
#include "tst_filewriting.moc"
