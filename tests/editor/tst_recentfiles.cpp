// The recent-documents list: order, the limit of eight, full paths only, paths the settings
// cannot hold, removal, and the keys in the settings file.
#include "editor/RecentFiles.h"
#include "platform/Settings.h"
#include "support/IniText.h"
#include "support/TestPlatform.h"

#include <QtTest>

using testing::TestPlatform;

// Drives RecentFiles through its add, remove, clear and paths calls, and compares the list with
// what the settings file holds. A slot ending in _data fills a table, and QtTest then runs the
// slot of the same name once per row. Every test sets up its own TestPlatform before the list, so
// no entry from one row can reach the next. The last two tests look past the list at the keys
// themselves, one at what is written and one at what is read.
class tst_recentfiles : public QObject {
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void fullPathsOnly_data();
    void fullPathsOnly();
    void pathsTheSettingsCannotHold_data();
    void pathsTheSettingsCannotHold();
    void removeAndClear();
    void keysOnDisk();
    void readsWhatIsOnDisk();
};

// A row gives the paths in the order they are added and the list expected afterwards, newest
// first.
void tst_recentfiles::order_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("newest first") << QStringList{"/a", "/b", "/c"} << QStringList{"/c", "/b", "/a"};
    QTest::newRow("used again moves up") << QStringList{"/a", "/b", "/c", "/a"} << QStringList{"/a", "/c", "/b"};
    // Adding the path that already leads must neither double it nor disturb the entry below it.
    QTest::newRow("newest twice") << QStringList{"/a", "/b", "/b"} << QStringList{"/b", "/a"};
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("/song%1.mus").arg(i);
    // Counts down from 10 to 3, because with ten paths added the limit of eight drops /song1 and
    // /song2, the two oldest.
    QStringList newestEight;
    for (int i = 10; i >= 3; --i)
        newestEight << QStringLiteral("/song%1.mus").arg(i);
    QTest::newRow("the last eight") << ten << newestEight;
    // By the eleventh add /song1 has already dropped out, so it returns as a new entry and pushes
    // out /song3. mid(0, 7) keeps /song10 down to /song4 behind it, which makes eight again.
    QTest::newRow("the oldest used again comes back")
        << (QStringList(ten) << "/song1.mus")
        << (QStringList{"/song1.mus"} + newestEight.mid(0, 7));
    // Two paths that differ in case alone are two entries, so the check for duplicates has to
    // compare exactly.
    QTest::newRow("case matters") << QStringList{"/A.mus", "/a.mus"} << QStringList{"/a.mus", "/A.mus"};
}

void tst_recentfiles::order()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    // Declared before the list, so the platform is in place when RecentFiles is built and is
    // destroyed after it.
    TestPlatform platform;

    RecentFiles recent;
    for (const QString &path : added)
        recent.add(path);

    QCOMPARE(recent.paths(), listed);
}

void tst_recentfiles::fullPathsOnly_data()
{
    // "~" in a path stands for the working folder the program was started in.
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("listed");

    QTest::newRow("relative") << QStringList{"home/songs/haru.mus"} << QStringList{"~/home/songs/haru.mus"};
    // Both spellings must come down to the same full path before they are compared, or the file
    // would be listed twice.
    QTest::newRow("relative beside absolute, one entry")
        << QStringList{"~/home/songs/haru.mus", "home/songs/haru.mus"} << QStringList{"~/home/songs/haru.mus"};
    QTest::newRow("absolute beside relative, one entry")
        << QStringList{"home/songs/haru.mus", "~/home/songs/haru.mus"} << QStringList{"~/home/songs/haru.mus"};
    // Dots, dot-dots and doubled slashes are resolved: both spellings reduce to
    // home/songs/haru.mus in the working folder, so two adds leave one entry.
    QTest::newRow("dot and dot-dot")
        << QStringList{"./home/../home/songs/./haru.mus", "home//songs/haru.mus"} << QStringList{"~/home/songs/haru.mus"};
    QTest::newRow("absolute but not clean") << QStringList{"/songs/../songs//a.mus"} << QStringList{"/songs/a.mus"};
    // The same file name in two folders gives two entries, the one added last in front.
    QTest::newRow("different files stay apart")
        << QStringList{"a.mus", "songs/a.mus"} << QStringList{"~/songs/a.mus", "~/a.mus"};
}

void tst_recentfiles::fullPathsOnly()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, listed);
    TestPlatform platform;
    // The working folder belongs to the whole process, so it is remembered here and put back
    // before the comparisons.
    const QString previous = QDir::currentPath();
    const QString working = platform.root() + QStringLiteral("/start");
    QVERIFY(QDir().mkpath(working + QStringLiteral("/home/songs")));
    QVERIFY(QDir::setCurrent(working));
    // Takes the list by value and changes that copy. The ^ limits the replacement to a leading
    // "~", so relative paths and paths from the root pass through as they are.
    const auto inWorking = [&](QStringList paths) {
        paths.replaceInStrings(QRegularExpression(QStringLiteral("^~")), working);
        return paths;
    };

    RecentFiles recent;
    for (const QString &path : inWorking(added))
        recent.add(path);
    // The list is read while the working folder is still the test's own, then the old folder is
    // restored. A failing QCOMPARE returns from the function at once, so comparing first could
    // leave later tests in the wrong folder.
    const QStringList paths = recent.paths();
    QVERIFY(QDir::setCurrent(previous));

    QCOMPARE(paths, inWorking(listed));
    // Removal is asked for by the full path, after the working folder has changed back. In the row
    // with two files "~/songs/a.mus" goes and "~/a.mus" stays; in the others the list ends up
    // empty.
    recent.remove(inWorking(listed).first());
    QCOMPARE(recent.paths(), inWorking(listed).mid(1));
}

// The limit lies between 99 and 100 bytes, counted in the encoding of the settings file and not in
// characters. The Japanese rows show the difference: 49 letters and the slash make 1 + 49 * 2 = 99
// bytes and are kept.
void tst_recentfiles::pathsTheSettingsCannotHold_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("kept");

    QTest::newRow("99 bytes") << QLatin1Char('/') + QString(98, QLatin1Char('a')) << true;
    QTest::newRow("100 bytes") << QLatin1Char('/') + QString(99, QLatin1Char('a')) << false;
    // Japanese letters take two bytes each in the settings file.
    QTest::newRow("Japanese, 99 bytes") << QLatin1Char('/') + QString(49, QChar(0x3042)) << true;
    // 1 + 50 * 2 = 101 bytes but just 51 characters, so a limit counted in characters would
    // wrongly let this path in.
    QTest::newRow("Japanese, 101 bytes") << QLatin1Char('/') + QString(50, QChar(0x3042)) << false;
    // U+266B has no Shift-JIS code, so the path could not be read back as it was written.
    QTest::newRow("not in Shift-JIS") << QStringLiteral("/\u266Bsong.mus") << false;
    // The settings file reads a value without the blanks around it and ends it at a line end.
    QTest::newRow("blanks inside") << QStringLiteral("/my songs/a b.mus") << true;
    QTest::newRow("ends in a blank") << QStringLiteral("/song.mus ") << false;
    QTest::newRow("ends in a tab") << QStringLiteral("/song.mus\t") << false;
    QTest::newRow("line break inside") << QStringLiteral("/a\nb.mus") << false;
    QTest::newRow("carriage return inside") << QStringLiteral("/a\rb.mus") << false;
}

void tst_recentfiles::pathsTheSettingsCannotHold()
{
    QFETCH(QString, path);
    QFETCH(bool, kept);
    TestPlatform platform;
    RecentFiles recent;
    // An entry that is already listed shows that a refused path leaves the list as it was, and
    // that a kept one goes in front.
    recent.add(QStringLiteral("/old.mus"));

    recent.add(path);

    const QStringList expected = kept ? QStringList{path, QStringLiteral("/old.mus")} : QStringList{QStringLiteral("/old.mus")};
    QCOMPARE(recent.paths(), expected);
}

// Removing from the middle closes the gap and keeps the order, and removing a path that is not
// listed changes nothing.
void tst_recentfiles::removeAndClear()
{
    TestPlatform platform;
    RecentFiles recent;
    for (const char *path : {"/a", "/b", "/c"})
        recent.add(QString::fromLatin1(path));

    recent.remove(QStringLiteral("/b"));
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    QCOMPARE(recent.paths(), (QStringList{"/c", "/a"}));
    recent.remove(QStringLiteral("/not-listed"));
    QCOMPARE(recent.paths(), (QStringList{"/c", "/a"}));
    recent.clear();
    QCOMPARE(recent.paths(), QStringList());
}

void tst_recentfiles::keysOnDisk()
{
    TestPlatform platform;
    // A setting from another section, written first, so that the last check can show that the
    // list's own writes and clear() left it alone.
    WriteSetting(QStringLiteral("Muse"), QStringLiteral("muse"), QStringLiteral("NotUse"));
    RecentFiles recent;
    recent.add(QStringLiteral("/songs/a.mus"));
    recent.add(QStringLiteral("/songs/曲.mus"));
    QCOMPARE(testing::sectionLinesOfFile(platform.settingsFile(), QStringLiteral("Recent")),
             (QStringList{"File1=/songs/曲.mus", "File2=/songs/a.mus"}));

    // The remaining path moves up to File1. The freed key stays in the file with an empty value
    // instead of being deleted, and clear() treats File1 the same way.
    recent.remove(QStringLiteral("/songs/曲.mus"));
    QCOMPARE(testing::sectionLinesOfFile(platform.settingsFile(), QStringLiteral("Recent")),
             (QStringList{"File1=/songs/a.mus", "File2="}));

    recent.clear();
    QCOMPARE(testing::sectionLinesOfFile(platform.settingsFile(), QStringLiteral("Recent")),
             (QStringList{"File1=", "File2="}));
    QCOMPARE(ReadSetting(QStringLiteral("Muse"), QStringLiteral("muse")), QStringLiteral("NotUse"));
}

// Reading has to cope with a file the list did not write itself: gaps, repeated paths and numbers
// beyond the limit.
void tst_recentfiles::readsWhatIsOnDisk()
{
    TestPlatform platform;
    // File2 is empty and is skipped, File4 repeats File1 and counts once, and File9 lies past the
    // eighth key. That leaves /x.mus and /y.lzh in key order.
    platform.writeFile(QStringLiteral("program/quill.ini"),
                       testing::iniText({"[Recent]", "File1=/x.mus", "File2=", "File3=/y.lzh", "File4=/x.mus",
                                         "File9=/ninth.mus"}));
    // Confirms that the file written by hand is the one the settings use, so a wrong location
    // fails here and not as a puzzling list below.
    QCOMPARE(platform.settingsFile(), platform.root() + QStringLiteral("/program/quill.ini"));

    QCOMPARE(RecentFiles().paths(), (QStringList{"/x.mus", "/y.lzh"}));
}

QTEST_MAIN(tst_recentfiles)
#include "tst_recentfiles.moc"
