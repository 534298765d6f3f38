// Windows names from a Wine prefix's drive table, over prefix folders made by the test.
// winepath -w gives the same answers where a real prefix exists (see tst_wineplayer).
#include "platform/WineDrives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using platform::WineDrives;

class tst_winedrives : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsPath_data();
    void windowsPath();
    void prefixComesFromTheEnvironment();

private:
    QString path(const QString &relativePath) const { return m_dir.filePath(relativePath); }
    // "%R" is the test folder, "%W" the same as Z: names it.
    QString expand(QString text) const
    {
        QString windowsRoot = m_dir.path().mid(1);
        windowsRoot.replace(QLatin1Char('/'), QLatin1Char('\\'));
        return text.replace(QLatin1String("%R"), m_dir.path()).replace(QLatin1String("%W"), windowsRoot);
    }
    void link(const QString &target, const QString &relativeLink) const
    {
        QVERIFY(QFile::link(target, path(relativeLink)));
    }

    QTemporaryDir m_dir;
};

void tst_winedrives::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QDir root(m_dir.path());
    for (const char *folder : {"default/dosdevices", "default/drive_c/users/me", "My Songs",
                               "music/inner", "full/dosdevices", "full/drive_c", "noz/dosdevices",
                               "noz/drive_c"})
        QVERIFY(root.mkpath(QLatin1String(folder)));
    // As wineboot makes it: C: relative into the prefix, Z: on "/", and a device that is
    // no drive.
    link(QStringLiteral("../drive_c"), QStringLiteral("default/dosdevices/c:"));
    link(QStringLiteral("/"), QStringLiteral("default/dosdevices/z:"));
    link(QStringLiteral("/dev/ttyS0"), QStringLiteral("default/dosdevices/com1"));
    // Drives a user adds in winecfg, one inside another, and one that points nowhere.
    link(QStringLiteral("../drive_c"), QStringLiteral("full/dosdevices/c:"));
    link(QStringLiteral("/"), QStringLiteral("full/dosdevices/z:"));
    link(path(QStringLiteral("My Songs")), QStringLiteral("full/dosdevices/d:"));
    link(path(QStringLiteral("music")), QStringLiteral("full/dosdevices/e:"));
    link(path(QStringLiteral("music/inner")), QStringLiteral("full/dosdevices/F:"));
    link(path(QStringLiteral("gone")), QStringLiteral("full/dosdevices/g:"));
    link(QStringLiteral("My Songs"), QStringLiteral("songs-link"));
    // Z: taken away: only the prefix's own C: is left.
    link(QStringLiteral("../drive_c"), QStringLiteral("noz/dosdevices/c:"));
}

void tst_winedrives::windowsPath_data()
{
    QTest::addColumn<QString>("prefix"); // below the test folder
    QTest::addColumn<QString>("file");   // "%R" is the test folder
    QTest::addColumn<QString>("windows"); // empty: no drive holds it

    QTest::newRow("/ is Z:") << "default" << "/usr/share/a b.mus" << "Z:\\usr\\share\\a b.mus";
    QTest::newRow("root itself") << "default" << "/" << "Z:\\";
    QTest::newRow("under drive_c, relative link") << "default" << "%R/default/drive_c/users/me/a.mus"
                                                  << "C:\\users\\me\\a.mus";
    QTest::newRow("file not written yet") << "default" << "%R/music/out.mus" << "Z:\\%W\\music\\out.mus";
    QTest::newRow("no dosdevices: Z: only") << "never made" << "%R/music/a.mid" << "Z:\\%W\\music\\a.mid";
    QTest::newRow("drive on a folder with a blank") << "full" << "%R/My Songs/曲 1.mus" << "D:\\曲 1.mus";
    QTest::newRow("through a link to that folder") << "full" << "%R/songs-link/a.mus" << "D:\\a.mus";
    QTest::newRow("drive folder itself") << "full" << "%R/My Songs" << "D:\\";
    QTest::newRow("nested: the outer drive") << "full" << "%R/music/a.mus" << "E:\\a.mus";
    QTest::newRow("nested: the inner drive wins") << "full" << "%R/music/inner/b.mus" << "F:\\b.mus";
    QTest::newRow("dots are resolved") << "full" << "%R/music/inner/../c.mus" << "E:\\c.mus";
    QTest::newRow("broken drive link is skipped") << "full" << "%R/gone/x.mus" << "Z:\\%W\\gone\\x.mus";
    QTest::newRow("no drive holds it") << "noz" << "%R/music/a.mus" << "";
    QTest::newRow("only the prefix's C:") << "noz" << "%R/noz/drive_c/a.mus" << "C:\\a.mus";
}

void tst_winedrives::windowsPath()
{
    QFETCH(QString, prefix);
    QFETCH(QString, file);
    QFETCH(QString, windows);

    const WineDrives drives(path(prefix));
    const std::optional<QString> mapped = drives.windowsPath(expand(file));
    if (windows.isEmpty()) {
        QVERIFY2(!mapped, qPrintable(mapped.value_or(QString())));
        return;
    }
    QVERIFY(mapped);
    QCOMPARE(*mapped, expand(windows));
}

void tst_winedrives::prefixComesFromTheEnvironment()
{
    const QByteArray saved = qgetenv("WINEPREFIX");
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
    qunsetenv("WINEPREFIX");
    const QString fromHome = WineDrives::currentPrefix();
    qputenv("WINEPREFIX", QFile::encodeName(path(QStringLiteral("noz"))));
    const QString fromVariable = WineDrives::currentPrefix();
    const std::optional<QString> mapped = WineDrives::ofCurrentPrefix().windowsPath(path(QStringLiteral("music/a.mus")));
    qputenv("HOME", savedHome);
    if (saved.isNull())
        qunsetenv("WINEPREFIX");
    else
        qputenv("WINEPREFIX", saved);

    QCOMPARE(fromHome, path(QStringLiteral("home/.wine")));
    QCOMPARE(fromVariable, path(QStringLiteral("noz")));
    QVERIFY(!mapped); // the "noz" prefix was read
}

QTEST_GUILESS_MAIN(tst_winedrives)
#include "tst_winedrives.moc"
