// Tests of the removal of save copies a killed run left: only this user's regular files
// named as copies, written before the start, in the folders given and not below them.
#include "platform/SaveCopies.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/time.h>
#include <unistd.h>

namespace {

// Makes a file (or with a null content a folder) and dates it secondsAgo before now.
bool make(const QString &path, const QByteArray *content, int secondsAgo)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (content) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(*content) != content->size())
            return false;
    } else if (!QDir().mkpath(path)) {
        return false;
    }
    // A negative secondsAgo dates the entry in the future: -60 means one minute from now.
    const time_t when = ::time(nullptr) - secondsAgo;
    const struct timeval times[2] = {{when, 0}, {when, 0}};
    // The file is closed by now, so no late write can renew the time set here. lutimes dates the
    // path itself and would not follow a link.
    return ::lutimes(QFile::encodeName(path).constData(), times) == 0;
}

QStringList entries(const QString &folder)
{
    // Hidden is needed because the copies' names begin with a dot, and System so that links with
    // no target and special files are listed too.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

// A single test sets up one entry for each reason to keep or remove, runs the removal once and
// compares the full listings, so a file wrongly removed shows as clearly as one wrongly left.
class tst_savecopies : public QObject {
    Q_OBJECT

private slots:
    void removesOnlyOwnOldCopies();
};

void tst_savecopies::removesOnlyOwnOldCopies()
{
    QTemporaryDir dir;
    const QString songs = dir.filePath(QStringLiteral("songs"));
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const QByteArray text = "complete new text\r\n";
    const int hour = 3600;
    QVERIFY(make(songs + QStringLiteral("/song.mus"), &text, hour));
    // One of the two entries that must go, the other being in settings: a regular file of this
    // user, an hour old and named as a copy.
    QVERIFY(make(songs + QStringLiteral("/.song.mus.quill-save-Ab3xY9"), &text, hour));
    QVERIFY(make(songs + QStringLiteral("/.song.mus.swp"), &text, hour));
    // The null content makes this a folder, which stays although its name and age fit.
    QVERIFY(make(songs + QStringLiteral("/.dir.quill-save-Dir000"), nullptr, hour));
    QVERIFY(make(songs + QStringLiteral("/sub/.s.mus.quill-save-Sub000"), &text, hour));
    QVERIFY(make(settings + QStringLiteral("/.quill.ini.quill-save-Ini000"), &text, hour));
    // A save that began after the start is still being written.
    QVERIFY(make(songs + QStringLiteral("/.other.mus.quill-save-New000"), &text, -60));
    // The target is an old regular file, so a check that followed the link would take the link for
    // a copy to remove.
    QVERIFY(QFile::link(songs + QStringLiteral("/song.mus"), songs + QStringLiteral("/.l.mus.quill-save-Lnk000")));
    QVERIFY(make(songs + QStringLiteral("/.theirs.mus.quill-save-Oth000"), &text, hour));
    // Only root can give a file to another user, so this case is tried only when the run has that
    // right.
    const bool othersFile = ::geteuid() == 0
        && ::chown(QFile::encodeName(songs + QStringLiteral("/.theirs.mus.quill-save-Oth000")).constData(), 65534, 65534) == 0;
    // Still owned by this user it would be just another old copy, so it is taken out of the test.
    if (!othersFile)
        QFile::remove(songs + QStringLiteral("/.theirs.mus.quill-save-Oth000"));

    platform::removeLeftSaveCopies({songs, settings}, QDateTime::currentDateTime());

    QStringList kept = {QStringLiteral(".dir.quill-save-Dir000"), QStringLiteral(".l.mus.quill-save-Lnk000"),
                        QStringLiteral(".other.mus.quill-save-New000"), QStringLiteral(".song.mus.swp"),
                        QStringLiteral("song.mus"), QStringLiteral("sub")};
    if (othersFile)
        kept.append(QStringLiteral(".theirs.mus.quill-save-Oth000"));
    // The name appended above may be out of order, and entries() returns its list sorted.
    kept.sort();
    QCOMPARE(entries(songs), kept);
    QCOMPARE(entries(songs + QStringLiteral("/sub")), QStringList{QStringLiteral(".s.mus.quill-save-Sub000")});
    QCOMPARE(entries(settings), QStringList());
}

QTEST_GUILESS_MAIN(tst_savecopies)
#include "tst_savecopies.moc"
