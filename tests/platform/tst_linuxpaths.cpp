// Where the program keeps its files, driven by HOME and the XDG variables.
#include "platform/LinuxPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using platform::LinuxPaths;

// Checks which folders LinuxPaths picks for given environment variables and a given program
// folder. The variables belong to the whole process, so init() sets HOME and the XDG ones it
// covers again before each test row, and a test then changes or unsets what it needs. Each
// LinuxPaths is built after those changes. Expected values are written relative to the temporary
// folder and made absolute with path().
class tst_linuxpaths : public QObject {
    Q_OBJECT

private slots:
    void init();
    void programFolderHoldsTheExecutable();
    void settingsBesideAWritableProgram();
    void settingsInConfigFolderOtherwise_data();
    void settingsInConfigFolderOtherwise();
    void settingsInDefaultConfigFolder();
    void windowsFolderIsPrivateCacheFolder_data();
    void windowsFolderIsPrivateCacheFolder();
    void desktopFolder_data();
    void desktopFolder();
    void stateFolder_data();
    void stateFolder();

private:
    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest runs this before each data row too, which undoes a qunsetenv() from the row before. Only
// "home" is created; the config, cache and data folders are just names, so a test that later finds
// one of them knows that it was made during the test. XDG_STATE_HOME is not set here, and
// stateFolder() deals with it.
void tst_linuxpaths::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("home")));
    qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(path(QStringLiteral("cache"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(path(QStringLiteral("data"))));
}

void tst_linuxpaths::programFolderHoldsTheExecutable()
{
    const LinuxPaths paths;
    QVERIFY(paths.programFolder().endsWith(QLatin1Char('/')));
    // absolutePath() has no final slash while programFolder() must have one, hence the slash added
    // before comparing.
    QCOMPARE(QFileInfo(paths.executablePath()).absolutePath() + QLatin1Char('/'),
             paths.programFolder());
    QVERIFY(QFileInfo(paths.executablePath()).isExecutable());
}

void tst_linuxpaths::settingsBesideAWritableProgram()
{
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("program")));
    const LinuxPaths paths(path(QStringLiteral("program")));
    QCOMPARE(paths.settingsFolder(), path(QStringLiteral("program/")));
    // The fallback creates its folder when it is used, as the next tests show, so its absence
    // proves that asking for the settings folder left the config folder alone.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("config/quillnote"))));
}

void tst_linuxpaths::settingsInConfigFolderOtherwise_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only program folder") << true;
    QTest::newRow("missing program folder") << false;
}

void tst_linuxpaths::settingsInConfigFolderOtherwise()
{
    QFETCH(bool, readOnly);
    const QString program = path(QStringLiteral("program"));
    if (readOnly) {
        QVERIFY(QDir().mkpath(program));
        // Read and search rights without the write right: the folder exists and can be entered,
        // but no settings can be stored in it.
        QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Asks for the real access, not the permission bits, because the superuser may write here
        // in spite of them and the fallback would then not be reached.
        if (QFileInfo(program).isWritable())
            QSKIP("Permissions do not bind this user");
    }
    const LinuxPaths paths(program);
    QCOMPARE(paths.settingsFolder(), path(QStringLiteral("config/quillnote/")));
    // init() did not make this folder, so settingsFolder() must have created it and not merely
    // named it.
    QVERIFY(QFileInfo(path(QStringLiteral("config/quillnote"))).isDir());
    if (readOnly)
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner);
}

void tst_linuxpaths::settingsInDefaultConfigFolder()
{
    qunsetenv("XDG_CONFIG_HOME");
    // The folder "missing" is never created, so the settings cannot go beside the program. With
    // XDG_CONFIG_HOME unset the choice falls to .config below the HOME that init() has set.
    const LinuxPaths paths(path(QStringLiteral("missing")));
    QCOMPARE(paths.settingsFolder(), path(QStringLiteral("home/.config/quillnote/")));
    QVERIFY(QFileInfo(path(QStringLiteral("home/.config/quillnote"))).isDir());
}

void tst_linuxpaths::windowsFolderIsPrivateCacheFolder_data()
{
    // The value is a keyword for the test: empty unsets the variable, "relative" is passed as it
    // stands, and anything else becomes an absolute path in the test folder.
    QTest::addColumn<QByteArray>("cacheHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("XDG_CACHE_HOME") << QByteArray("cache") << "cache/quillnote";
    QTest::newRow("unset") << QByteArray() << "home/.cache/quillnote";
    QTest::newRow("relative value is ignored") << QByteArray("relative") << "home/.cache/quillnote";
}

void tst_linuxpaths::windowsFolderIsPrivateCacheFolder()
{
    QFETCH(QByteArray, cacheHome);
    QFETCH(QString, expected);
    // The XDG rules accept only absolute paths. "cache" therefore becomes "<test folder>/cache",
    // while "relative" must reach the variable without a folder in front, or the row would not
    // test the rule.
    if (cacheHome.isEmpty())
        qunsetenv("XDG_CACHE_HOME");
    else if (cacheHome == "relative")
        qputenv("XDG_CACHE_HOME", cacheHome);
    else
        qputenv("XDG_CACHE_HOME", QFile::encodeName(path(QString::fromLatin1(cacheHome))));

    const QString folder = LinuxPaths().windowsFolder();
    QCOMPARE(folder, path(expected));
    const QFileInfo info(folder);
    QVERIFY(info.isDir());
    // Keeps only the six group and other bits and expects none of them. Mode 0700 leaves nothing
    // after the mask, while 0755 would leave the read and run bits of both and fail.
    QCOMPARE(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                   | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                   | QFileDevice::WriteOther | QFileDevice::ExeOther),
             QFileDevice::Permissions());
    QVERIFY(info.permissions().testFlag(QFileDevice::WriteOwner));
    QCOMPARE(LinuxPaths().windowsFolder(), folder); // an existing folder is taken as it is
}

void tst_linuxpaths::desktopFolder_data()
{
    QTest::addColumn<QByteArray>("userDirs"); // empty: no user-dirs.dirs file
    QTest::addColumn<QString>("expected");    // "~" stands for HOME

    QTest::newRow("no file") << QByteArray() << "~/Desktop";
    QTest::newRow("home form") << QByteArray("# written by xdg-user-dirs-update\n"
                                             "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                             "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n")
                               << "~/Schreibtisch";
    QTest::newRow("absolute path") << QByteArray("XDG_DESKTOP_DIR=\"/data/desk top\"\n")
                                   << "/data/desk top";
    QTest::newRow("unquoted") << QByteArray("XDG_DESKTOP_DIR=$HOME/desk\n") << "~/desk";
    // Once the C++ escapes are resolved the file holds "$HOME/my \"desk\"" in its outer quotes.
    // The parser has to drop those quotes and the backslashes but keep the two inner quotes.
    QTest::newRow("escaped quote") << QByteArray("XDG_DESKTOP_DIR=\"$HOME/my \\\"desk\\\"\"\n")
                                   << "~/my \"desk\"";
    QTest::newRow("non-ASCII") << QByteArray("XDG_DESKTOP_DIR=\"$HOME/デスクトップ\"\n")
                               << "~/デスクトップ";
    // The slash after $HOME must not survive: the expected value is HOME itself with no final
    // slash.
    QTest::newRow("home itself") << QByteArray("XDG_DESKTOP_DIR=\"$HOME/\"\n") << "~";
    QTest::newRow("commented out") << QByteArray("#XDG_DESKTOP_DIR=\"/x\"\n") << "~/Desktop";
    QTest::newRow("other keys only") << QByteArray("XDG_MUSIC_DIR=\"$HOME/Music\"\n")
                                     << "~/Desktop";
    // A value that is neither absolute nor based on $HOME counts as no entry, so the default
    // applies.
    QTest::newRow("relative value") << QByteArray("XDG_DESKTOP_DIR=\"desk\"\n") << "~/Desktop";
}

void tst_linuxpaths::desktopFolder()
{
    QFETCH(QByteArray, userDirs);
    QFETCH(QString, expected);
    // The config folder has to be made first, as init() only names it. The block also matters:
    // file is closed at its end, so the text is on disk before LinuxPaths reads it.
    if (!userDirs.isEmpty()) {
        QVERIFY(QDir().mkpath(path(QStringLiteral("config"))));
        QFile file(path(QStringLiteral("config/user-dirs.dirs")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(userDirs);
    }
    // "~/Desktop" becomes "<test folder>/home/Desktop", and "/data/desk top" stays as it is. The
    // desktop folders are not created, so the answer must not depend on their existence.
    if (expected.startsWith(QLatin1Char('~')))
        expected.replace(0, 1, path(QStringLiteral("home")));
    QCOMPARE(LinuxPaths().desktopFolder(), expected);
}

void tst_linuxpaths::stateFolder_data()
{
    QTest::addColumn<QByteArray>("stateHome"); // empty: unset
    QTest::addColumn<QString>("expected");
    QTest::newRow("XDG_STATE_HOME") << QByteArray("state") << "state/quillnote";
    QTest::newRow("unset") << QByteArray() << "home/.local/state/quillnote";
    QTest::newRow("relative value is ignored") << QByteArray("relative") << "home/.local/state/quillnote";
}

void tst_linuxpaths::stateFolder()
{
    QFETCH(QByteArray, stateHome);
    QFETCH(QString, expected);
    // Every row sets or unsets the variable itself, because init() leaves it alone. Otherwise a
    // value from the user's session or from the previous row would decide the result.
    if (stateHome.isEmpty())
        qunsetenv("XDG_STATE_HOME");
    else if (stateHome == "relative")
        qputenv("XDG_STATE_HOME", stateHome);
    else
        qputenv("XDG_STATE_HOME", QFile::encodeName(path(QString::fromLatin1(stateHome))));
    QCOMPARE(LinuxPaths().stateFolder(), path(expected));
}

QTEST_GUILESS_MAIN(tst_linuxpaths)
#include "tst_linuxpaths.moc"
