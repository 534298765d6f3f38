// Tests of folder deletion: nested trees with hidden entries, trees of any size, trees
// deeper than any full path can reach, links removed as links, and the confirmation question.
#include "files/FolderTree.h"
#include "support/TestPlatform.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::TestPlatform;

namespace {

// Makes the folders on the way to the file as well. A failed QVERIFY or QCOMPARE in here marks the
// test as failed but returns from this helper only, so the caller goes on.
void writeAll(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A folder holding count entries in all: files spread over ten subfolders.
void fillTree(const QString &folder, int count)
{
    // The ten folders are part of count. For 1001 entries, 991 files are written, 100 of them in
    // d0 and 99 in each other folder.
    const int folders = 10;
    for (int f = 0; f < folders; ++f)
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/d%1").arg(f)));
    for (int i = 0; i < count - folders; ++i)
        writeAll(folder + QStringLiteral("/d%1/f%2").arg(i % folders).arg(i));
}

// Counts files, folders and hidden entries at every depth, but not the folder itself. Without the
// FollowSymlinks flag the iterator does not go into linked folders.
qsizetype entriesBelow(const QString &folder)
{
    qsizetype count = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// Makes depth folders named name, one inside the other, below root (made first), and at the
// bottom a file and a link to outside. Made by descriptors, as the unpacker makes them:
// their full paths may be longer than any path call takes.
bool makeDeepTree(const QString &root, const QByteArray &name, int depth, const QString &outside)
{
    if (!QDir().mkpath(root))
        return false;
    int folder = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < depth && folder >= 0; ++i) {
        // Each call names one folder relative to the open descriptor of its parent, so the system
        // never sees the whole path. A failure gives -1, which ends the loop and is caught after
        // it.
        const int next = ::mkdirat(folder, name.constData(), 0700) == 0
                             ? ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : -1;
        ::close(folder);
        // The parent is closed before the child takes its place, so one folder descriptor is open
        // between steps, however deep the tree.
        folder = next;
    }
    if (folder < 0)
        return false;
    const int file = ::openat(folder, "song.mus", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // The steps run left to right and stop at the first failure, so true means that both the file
    // and the link are there.
    const bool made = file >= 0 && ::write(file, "x", 1) == 1 && ::close(file) == 0
                      && ::symlinkat(QFile::encodeName(outside).constData(), folder, "outside") == 0;
    ::close(folder);
    return made;
}

} // namespace

// Lets question_data use MessageAnswer as a column type.
Q_DECLARE_METATYPE(MessageAnswer)

class tst_foldertree : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test runs init before and cleanup after every test and every row of one, so each starts
    // with a fresh platform.
    void nestedTreeIsRemoved();
    void treeOfAnySizeIsRemoved_data();
    void treeOfAnySizeIsRemoved();
    void deepTreeIsRemoved_data();
    void deepTreeIsRemoved();
    void linksAreRemovedAsLinks();
    void rootThatIsALinkIsNotFollowed();
    void question_data();
    void question();

private:
    // Reads m_platform, so it can be called only between init and cleanup, not from a _data slot,
    // which runs before init.
    QString folder(const QString &name) const { return m_platform->root() + QLatin1Char('/') + name; }

    std::unique_ptr<TestPlatform> m_platform;
};

void tst_foldertree::init()
{
    m_platform = std::make_unique<TestPlatform>();
}

void tst_foldertree::cleanup()
{
    QVERIFY2(m_platform->dialogs.errors().isEmpty(), qPrintable(m_platform->dialogs.errors().join('\n')));
    // An answer still waiting means that a question the test prepared for was never asked.
    QCOMPARE(m_platform->dialogs.pendingAnswers(), 0);
    m_platform.reset();
}

void tst_foldertree::nestedTreeIsRemoved()
{
    const QString root = folder(QStringLiteral("tree"));
    writeAll(root + QStringLiteral("/a.mus"));
    writeAll(root + QStringLiteral("/.hidden"));
    writeAll(root + QStringLiteral("/sub/b.mus"));
    writeAll(root + QStringLiteral("/sub/deeper/deepest/c.mus"));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/sub/empty")));
    writeAll(root + QStringLiteral("/read-only"));
    // Removing a file takes write permission on its folder, not on the file, so the missing write
    // bit must not stop the deletion.
    QVERIFY(QFile::setPermissions(root + QStringLiteral("/read-only"), QFileDevice::ReadOwner));

    // The path ends in a separator here and has none in the later tests of whole trees; both forms
    // have to work. With true as second argument no question is asked, as the empty call list
    // below confirms.
    QVERIFY(FolderTree::DeleteFolderTree(root + QLatin1Char('/'), true));
    QVERIFY(!QFileInfo::exists(root));
    QVERIFY(m_platform->dialogs.calls().isEmpty());
}

// There is no limit on the entries: trees around the old one of 1001 entries, and far larger.
void tst_foldertree::treeOfAnySizeIsRemoved_data()
{
    QTest::addColumn<int>("entries");
    QTest::newRow("1001 entries") << 1001;
    QTest::newRow("1002 entries") << 1002;
    QTest::newRow("5000 entries") << 5000;
}

void tst_foldertree::treeOfAnySizeIsRemoved()
{
    QFETCH(int, entries);
    const QString root = folder(QStringLiteral("big"));
    fillTree(root, entries);
    // Checks the tree itself first, because a failure inside fillTree does not end this test.
    QCOMPARE(entriesBelow(root), entries);

    QVERIFY(FolderTree::DeleteFolderTree(root, true));
    QVERIFY(!QFileInfo::exists(root));
}

void tst_foldertree::deepTreeIsRemoved_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("depth");
    // With its separator each level adds 2 bytes, 6000 in all; the next row adds 201 for each of
    // 30 levels, 6030. Linux has a PATH_MAX of 4096.
    QTest::newRow("3000 folders deep") << QByteArray("a") << 3000;
    QTest::newRow("30 folders of 200-byte names") << QByteArray(200, 'b') << 30;
}

// Trees that the unpacker of an earlier version made from small archives: their deepest
// paths are longer than PATH_MAX, and the link at the bottom is removed, not followed.
void tst_foldertree::deepTreeIsRemoved()
{
    QFETCH(QByteArray, name);
    QFETCH(int, depth);
    const QString outside = folder(QStringLiteral("outside"));
    writeAll(outside + QStringLiteral("/kept.mus"), "kept");
    const QString root = folder(QStringLiteral("deep"));
    QVERIFY(makeDeepTree(root, name, depth, outside));
    // Keeps the rows honest: a depth or name made too small fails here and does not pass as an
    // ordinary tree.
    QVERIFY(QFile::encodeName(root).size() + depth * (name.size() + 1) > PATH_MAX);

    QVERIFY(FolderTree::DeleteFolderTree(root, true));

    QVERIFY(!QFileInfo::exists(root));
    QCOMPARE(TestPlatform::readFile(outside + QStringLiteral("/kept.mus")), QByteArray("kept"));
}

void tst_foldertree::linksAreRemovedAsLinks()
{
    const QString outside = folder(QStringLiteral("outside"));
    writeAll(outside + QStringLiteral("/kept.mus"), "kept");
    writeAll(outside + QStringLiteral("/sub/kept too.mus"), "kept");
    const QString root = folder(QStringLiteral("tree"));
    writeAll(root + QStringLiteral("/own.mus"));
    QVERIFY(QFile::link(outside, root + QStringLiteral("/to folder")));
    QVERIFY(QFile::link(outside + QStringLiteral("/kept.mus"), root + QStringLiteral("/to file")));
    // The target does not exist, so QFileInfo::exists says false for this link. A deletion that
    // asked that first would leave it behind.
    QVERIFY(QFile::link(root + QStringLiteral("/nowhere"), root + QStringLiteral("/dangling")));

    QVERIFY(FolderTree::DeleteFolderTree(root, true));

    // A folder can go only when it is empty, so this one line shows that all three links were
    // removed.
    QVERIFY(!QFileInfo::exists(root));
    QCOMPARE(TestPlatform::readFile(outside + QStringLiteral("/kept.mus")), QByteArray("kept"));
    QCOMPARE(TestPlatform::readFile(outside + QStringLiteral("/sub/kept too.mus")), QByteArray("kept"));
}

void tst_foldertree::rootThatIsALinkIsNotFollowed()
{
    const QString outside = folder(QStringLiteral("outside"));
    writeAll(outside + QStringLiteral("/kept.mus"), "kept");
    const QString link = folder(QStringLiteral("link"));
    QVERIFY(QFile::link(outside, link));

    // With a separator at its end the path leads through the link to the folder outside. The call
    // has to return false and leave that folder's content alone.
    QVERIFY(!FolderTree::DeleteFolderTree(link + QLatin1Char('/'), true));
    QCOMPARE(TestPlatform::readFile(outside + QStringLiteral("/kept.mus")), QByteArray("kept"));
}

void tst_foldertree::question_data()
{
    QTest::addColumn<MessageAnswer>("answer");
    QTest::newRow("OK deletes") << MessageAnswer::Ok;
    QTest::newRow("Cancel keeps everything") << MessageAnswer::Cancel;
}

void tst_foldertree::question()
{
    QFETCH(MessageAnswer, answer);
    const QString root = folder(QStringLiteral("tree"));
    writeAll(root + QStringLiteral("/sub/a.mus"));
    // Queued beforehand, because the question is asked and answered inside DeleteFolderTree.
    m_platform->dialogs.answerMessage(answer);

    const bool deleted = answer == MessageAnswer::Ok;
    // The result tells whether the tree was deleted, so Cancel must give false.
    QCOMPARE(FolderTree::DeleteFolderTree(root, false), deleted);

    QCOMPARE(QFileInfo::exists(root + QStringLiteral("/sub/a.mus")), !deleted);
    QCOMPARE(QFileInfo::exists(root), !deleted);
    const QList<platform::MessageRequest> asked = m_platform->dialogs.messages();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().text, QStringLiteral("フォルダごと削除してよろしいですか。"));
    QCOMPARE(asked.first().title, QStringLiteral("フォルダ削除の確認"));
    QCOMPARE(asked.first().icon, MessageIcon::Warning);
    QCOMPARE(asked.first().buttons, MessageButtons::OkCancel);
    // Cancel is the default, so pressing Enter at once keeps the folder.
    QCOMPARE(asked.first().defaultButton, std::optional<MessageAnswer>(MessageAnswer::Cancel));
}

QTEST_GUILESS_MAIN(tst_foldertree)
#include "tst_foldertree.moc"
