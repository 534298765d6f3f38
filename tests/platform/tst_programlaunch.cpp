// Planning how a request starts here: the program file is checked, and a Windows program
// (known by its name or its first bytes) goes through wine, started in its own folder with
// Windows names for its file arguments.
#include "platform/ProgramLaunch.h"
#include "platform/WineDrives.h"

#include <QDir>
#include <QFile>
#include "support/ProgramFolder.h"

#include <QtTest>
#include <memory>

using platform::planLaunch;
using core::ProcessRequest;

// Checks the command that planLaunch() works out for a request: program, arguments and working
// folder, or an error text. The tests look only at this plan and wait for no process. The system's
// PATH is hidden, so wine exists just where a test makes "bin/wine", and the drive letters come
// from the WineDrives handed in. Which arguments are files is told by their positions in
// fileArguments, not by their look.
class tst_programlaunch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowsProgramIsKnownByItsFile_data();
    void windowsProgramIsKnownByItsFile();
    void fileArgumentsGetWindowsNames_data();
    void fileArgumentsGetWindowsNames();
    void givenWorkingFolderIsKept();
    void fileNoDriveHoldsIsRefused();
    void namesWindowsCannotHoldAreRefused_data();
    void namesWindowsCannotHoldAreRefused();
    void onlyTheNameBelowTheDriveMustFit();
    void unusableProgramsAreRefused_data();
    void unusableProgramsAreRefused();

private:
    QString makeFile(const QString &relativePath, bool executable);
    static core::ProcessRequest request(const QString &program, const QStringList &arguments)
    {
        core::ProcessRequest request;
        request.program = program;
        request.arguments = arguments;
        return request;
    }

    // A prefix Wine has not made yet: "/" is Z:.
    platform::WineDrives noPrefix() const
    {
        return platform::WineDrives(m_dir->filePath(QStringLiteral("no prefix yet")));
    }

    // Fresh for every test, so a fake wine of one test is not on PATH in the next.
    std::unique_ptr<testing::ProgramFolder> m_dir;
};

void tst_programlaunch::init()
{
    // With the system's folders on PATH, an installed wine would be found and the row that expects
    // wine to be absent would fail.
    m_dir = std::make_unique<testing::ProgramFolder>(testing::ProgramFolder::SystemPath::Hidden);
    QVERIFY(m_dir->isValid());
}

void tst_programlaunch::cleanup()
{
    m_dir.reset();
}

QString tst_programlaunch::makeFile(const QString &relativePath, bool executable)
{
    // The content is a shell script's first line, so a file made here counts as a Windows program
    // only if its name says so.
    return m_dir->makeFile(relativePath, "#!/bin/sh\n", executable);
}

void tst_programlaunch::windowsProgramIsKnownByItsFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("runBit");
    QTest::addColumn<bool>("throughWine");

    // The file is empty and may not be run, so the suffix alone decides. Wine opens the file
    // itself, which is why a missing run bit is no obstacle.
    QTest::newRow("exe without run bit") << "Program Files/Muse/Muse.exe" << QByteArray() << false << true;
    QTest::newRow("exe with run bit") << "Muse Player/Muse.exe" << QByteArray() << true << true;
    QTest::newRow("upper case EXE") << "MID2MUS.EXE" << QByteArray() << false << true;
    QTest::newRow("com") << "tool.Com" << QByteArray() << true << true;
    QTest::newRow("bat") << "run.BAT" << QByteArray() << false << true;
    // The length is given because the bytes end in a zero, which would otherwise be taken for the
    // end of the string.
    QTest::newRow("MZ signature, no suffix") << "muse" << QByteArray("MZ\x90\0", 4) << true << true;
    QTest::newRow("MZ signature, no run bit") << "muse" << QByteArray("MZ") << false << true;
    QTest::newRow("script with run bit") << "muse.sh" << QByteArray("#!/bin/sh\n") << true << false;
    // Shorter than the two-byte signature: half a match must not send the file to wine.
    QTest::newRow("only M") << "m" << QByteArray("M") << true << false;
}

void tst_programlaunch::windowsProgramIsKnownByItsFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, runBit);
    QFETCH(bool, throughWine);

    // Made for the native rows too, so that these show a decision against wine and not just its
    // absence.
    const QString wine = makeFile(QStringLiteral("bin/wine"), true);
    const QString path = m_dir->makeFile(name, bytes, runBit);
    // No file arguments are marked in this request, so "a b.mus" must come through unchanged and
    // in one piece on both ways.
    const auto command = planLaunch(request(path, {"a b.mus"}), noPrefix());
    QVERIFY2(command.ok(), qPrintable(command.error));
    QCOMPARE(platform::isWindowsProgram(path), throughWine);
    if (throughWine) {
        QCOMPARE(command.program, wine);
        QCOMPARE(command.arguments, (QStringList{path, "a b.mus"}));
        // A Windows program starts in its own folder when the request names none; the native
        // branch below leaves the folder empty.
        QCOMPARE(command.workingFolder, QFileInfo(path).absolutePath());
    } else {
        QCOMPARE(command.program, path);
        QCOMPARE(command.arguments, QStringList{"a b.mus"});
        QCOMPARE(command.workingFolder, QString());
    }
}

void tst_programlaunch::fileArgumentsGetWindowsNames_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Positions in the arguments column, counted from 0.
    QTest::addColumn<QList<qsizetype>>("files");
    QTest::addColumn<QStringList>("passed"); // after the program

    QTest::newRow("player: file, then switches")
        << QStringList{"/tmp/q/musetemp.mus", "*i", "*p"} << QList<qsizetype>{0}
        << QStringList{"Z:\\tmp\\q\\musetemp.mus", "*i", "*p"};
    QTest::newRow("export: switch after the file")
        << QStringList{"/home/u/my songs/a.mus", "*o"} << QList<qsizetype>{0}
        << QStringList{"Z:\\home\\u\\my songs\\a.mus", "*o"};
    // "/p" could be an absolute Linux path, but only position 1 is marked as a file, so it must
    // not turn into "Z:\p".
    QTest::newRow("a Linux-looking switch is left alone")
        << QStringList{"/p", "/tmp/a.mid"} << QList<qsizetype>{1}
        << QStringList{"/p", "Z:\\tmp\\a.mid"};
}

void tst_programlaunch::fileArgumentsGetWindowsNames()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<qsizetype>, files);
    QFETCH(QStringList, passed);

    makeFile(QStringLiteral("bin/wine"), true);
    const QString exe = makeFile(QStringLiteral("Muse Player/Muse.exe"), true);
    core::ProcessRequest player = request(exe, arguments);
    player.fileArguments = files;
    const auto command = planLaunch(player, noPrefix());
    QVERIFY2(command.ok(), qPrintable(command.error));
    // The program comes first and keeps its Linux path; only the marked arguments after it are
    // renamed.
    QCOMPARE(command.arguments, QStringList{exe} + passed);
}

void tst_programlaunch::givenWorkingFolderIsKept()
{
    makeFile(QStringLiteral("bin/wine"), true);
    core::ProcessRequest player = request(makeFile(QStringLiteral("Muse.exe"), false), {});
    // Differs from the folder of Muse.exe, which would be the choice for a Windows program without
    // this line.
    player.workingFolder = QStringLiteral("/tmp");
    QCOMPARE(planLaunch(player, noPrefix()).workingFolder, QStringLiteral("/tmp"));
}

void tst_programlaunch::fileNoDriveHoldsIsRefused()
{
    makeFile(QStringLiteral("bin/wine"), true);
    // A prefix whose only drive is C:, as after removing Z: in winecfg.
    QDir(m_dir->path()).mkpath(QStringLiteral("prefix/drive_c"));
    QDir(m_dir->path()).mkpath(QStringLiteral("prefix/dosdevices"));
    // The link target is relative to dosdevices, so "../drive_c" leads to prefix/drive_c. The file
    // in /tmp lies outside it and has no Windows name.
    QVERIFY(QFile::link(QStringLiteral("../drive_c"), m_dir->filePath(QStringLiteral("prefix/dosdevices/c:"))));
    core::ProcessRequest player = request(makeFile(QStringLiteral("Muse.exe"), false), {"/tmp/outside.mus", "*p"});
    player.fileArguments = {0};

    const auto command = planLaunch(player, platform::WineDrives(m_dir->filePath(QStringLiteral("prefix"))));
    QVERIFY(!command.ok());
    // The message has to give the Linux path, as there is no Windows name to show.
    QVERIFY2(command.error.contains(QStringLiteral("/tmp/outside.mus")), qPrintable(command.error));
}

void tst_programlaunch::namesWindowsCannotHoldAreRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("unfit"); // the part the message names; empty: passed on

    QTest::newRow("quote") << "/tmp/a\"b.mus" << "a\"b.mus";
    QTest::newRow("backslash before quote") << "/tmp/x\\\"y.mus" << "x\\\"y.mus";
    // On Linux a backslash is an ordinary character of a name, on Windows it separates folders.
    // "/tmp/a\b/c.mus" would turn into "Z:\tmp\a\b\c.mus", which is another file.
    QTest::newRow("backslash in a folder") << "/tmp/a\\b/c.mus" << "a\\b";
    QTest::newRow("trailing backslash") << "/tmp/song\\" << "song\\";
    for (const QString &c : {"*", "?", "<", ">", "|", "\t"}) {
        // The row is named by the character's number, for instance "character 42" for the
        // asterisk, since a tab would not show in a name.
        QTest::addRow("character %d", c.at(0).unicode())
            << QStringLiteral("/tmp/a%1b.mus").arg(c) << QStringLiteral("a%1b.mus").arg(c);
    }
    // Windows drops dots and blanks at the end of a name, so "song." would be looked for as
    // "song". The next row has the same trouble in a folder, so each part of the path must be
    // checked and not just the last.
    QTest::newRow("final dot") << "/tmp/song." << "song.";
    QTest::newRow("final blank in a folder") << "/tmp/my songs /a.mus" << "my songs ";
    QTest::newRow("blanks") << "/tmp/my  best song.mus" << "";
    QTest::newRow("Japanese") << "/tmp/春の歌 第1番.mus" << "";
    // Quotes, ampersands and the like mean something to a shell but are allowed in Windows names,
    // so they must pass unaltered.
    QTest::newRow("what a shell would take") << "/tmp/a'b&c%d^e!(f);g,h.mus" << "";
    QTest::newRow("colon, as Wine opens it") << "/tmp/a:b.mus" << "";
}

void tst_programlaunch::namesWindowsCannotHoldAreRefused()
{
    QFETCH(QString, path);
    QFETCH(QString, unfit);

    makeFile(QStringLiteral("bin/wine"), true);
    // The path under test is the second marked file, behind one that fits, so a check that stopped
    // after the first would be noticed.
    core::ProcessRequest player = request(makeFile(QStringLiteral("Muse.exe"), false), {"/tmp/ok.mus", path, "*o"});
    player.fileArguments = {0, 1};
    const auto command = planLaunch(player, noPrefix());
    if (unfit.isEmpty()) {
        QVERIFY2(command.ok(), qPrintable(command.error));
        // Position 2, because the program and "/tmp/ok.mus" come before it. The path is copied
        // first, as replace() changes the string it is called on.
        QCOMPARE(command.arguments.at(2), QStringLiteral("Z:") + QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')));
        return;
    }
    QVERIFY(!command.ok());
    QVERIFY2(command.error.startsWith(path + QStringLiteral(" は Windows のプログラムに渡せません。")), qPrintable(command.error));
    // Only the offending part stands in the brackets: for "/tmp/a\b/c.mus" that is "a\b", while
    // the start of the message gives the whole path.
    QVERIFY2(command.error.contains(QStringLiteral("「%1」").arg(unfit)), qPrintable(command.error));
}

void tst_programlaunch::onlyTheNameBelowTheDriveMustFit()
{
    makeFile(QStringLiteral("bin/wine"), true);
    // D: is a folder whose own name no Windows name could hold; below it the name is D:'s.
    QDir(m_dir->path()).mkpath(QStringLiteral("odd\"drive?/songs"));
    QDir(m_dir->path()).mkpath(QStringLiteral("prefix/dosdevices"));
    // This is the prefix's only drive. The part of the path that it covers disappears, so "<test
    // folder>/odd"drive?/songs/a.mus" becomes "D:\songs\a.mus", and the quote and question mark
    // never reach Windows.
    QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("odd\"drive?")), m_dir->filePath(QStringLiteral("prefix/dosdevices/d:"))));
    core::ProcessRequest player = request(makeFile(QStringLiteral("Muse.exe"), false), {m_dir->filePath(QStringLiteral("odd\"drive?/songs/a.mus"))});
    player.fileArguments = {0};

    const auto command = planLaunch(player, platform::WineDrives(m_dir->filePath(QStringLiteral("prefix"))));
    QVERIFY2(command.ok(), qPrintable(command.error));
    QCOMPARE(command.arguments.at(1), QStringLiteral("D:\\songs\\a.mus"));
}

void tst_programlaunch::unusableProgramsAreRefused_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("mentions"); // part of the message; "%1" is the test folder

    QTest::newRow("no program") << "" << "指定されていません";
    QTest::newRow("missing file") << "%1/nothing/here.exe" << "%1/nothing/here.exe";
    QTest::newRow("missing bare name") << "no-such-quill-program" << "no-such-quill-program";
    // Folders usually carry the run bit as well, so testing that bit alone would let this one
    // through.
    QTest::newRow("folder") << "%1/folder" << "%1/folder";
    QTest::newRow("not executable") << "%1/plain.sh" << "%1/plain.sh";
    QTest::newRow("exe without wine on PATH") << "%1/Muse.exe" << "Debian のパッケージ wine";
}

void tst_programlaunch::unusableProgramsAreRefused()
{
    QFETCH(QString, program);
    QFETCH(QString, mentions);
    // Both files and the folder are made for every row, so the rows about them are refused for
    // what they are and not because they are missing. No bin/wine is made here, which the last row
    // needs.
    makeFile(QStringLiteral("plain.sh"), false);
    makeFile(QStringLiteral("Muse.exe"), false);
    QDir(m_dir->path()).mkpath(QStringLiteral("folder"));
    // replace() fills in the test folder in place; "no-such-quill-program" and the empty name hold
    // no "%1" and stay as they are.
    const auto command = planLaunch(request(program.replace(QLatin1String("%1"), m_dir->path()), {"x"}), noPrefix());
    QVERIFY(!command.ok());
    QVERIFY2(command.error.contains(mentions.replace(QLatin1String("%1"), m_dir->path())), qPrintable(command.error));
}

QTEST_GUILESS_MAIN(tst_programlaunch)
#include "tst_programlaunch.moc"
