// Splitting Windows command lines and finding the program they name.
#include "platform/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using platform::resolveCommandLine;
using platform::splitWindowsCommandLine;

// Checks the splitting of command lines on plain strings, and the search for the program on real
// files in a temporary folder. init() makes the folder and points PATH at its bin subfolder,
// makeFile() puts programs there with or without the execute permission, and cleanup() restores
// PATH. The result of resolveCommandLine() is either a program with its arguments or an error
// text. An existing file that forms the longest start of the line is taken first; otherwise the
// first word names the program, looked up on PATH when it is a bare name.
class tst_commandline : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void split_data();
    void split();
    void existingFilePrefixIsTheProgram_data();
    void existingFilePrefixIsTheProgram();
    void firstWordIsTheProgramOtherwise();
    void bareNameIsFoundOnPath();
    void windowsProgramGoesThroughWine_data();
    void windowsProgramGoesThroughWine();
    void executableWindowsProgramStartsDirectly();
    void unusableProgramsAreRefused_data();
    void unusableProgramsAreRefused();

private:
    QString makeFile(const QString &relativePath, bool executable);

    // Fresh for every test, so a fake wine of one test is not on PATH in the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_savedPath;
};

void tst_commandline::init()
{
    // Assigning the new folder destroys the previous one, and its files with it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Saved before it is overwritten below; the environment belongs to the whole process, so
    // cleanup() has to put it back.
    m_savedPath = qgetenv("PATH");
    QDir(m_dir->path()).mkpath(QStringLiteral("bin"));
    // PATH holds this one folder and nothing else, so a wine or a tool installed on the machine
    // cannot influence a result.
    qputenv("PATH", QFile::encodeName(m_dir->filePath(QStringLiteral("bin"))));
}

void tst_commandline::cleanup()
{
    qputenv("PATH", m_savedPath);
}

// Creates missing parent folders and returns the full path, or an empty string when the file
// cannot be opened for writing.
QString tst_commandline::makeFile(const QString &relativePath, bool executable)
{
    const QString path = m_dir->filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n");
    file.close();
    // The permissions are set outright, so whether the file can be executed depends on the
    // argument alone and not on the defaults of the system.
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (executable)
        permissions |= QFileDevice::ExeOwner;
    file.setPermissions(permissions);
    return path;
}

void tst_commandline::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks only") << " \t " << QStringList{};
    QTest::newRow("blanks separate") << "  a\t b  c " << QStringList{"a", "b", "c"};
    QTest::newRow("quotes group") << "\"a b\" c" << QStringList{"a b", "c"};
    // A quote switches quoting on or off inside a word; only a blank outside quotes ends the word.
    QTest::newRow("closing quote does not end the word") << "a\"b c\"d"
                                                         << QStringList{"ab cd"};
    // A pair of quotes makes a word even with nothing between them.
    QTest::newRow("empty quoted word") << "\"\" x" << QStringList{"", "x"};
    QTest::newRow("unterminated quote runs to the end") << "\"a b" << QStringList{"a b"};
    QTest::newRow("backslashes without quote are literal") << "a\\\\b\\ c"
                                                           << QStringList{"a\\\\b\\", "c"};
    // The text is a\\"b c". Two backslashes before a quote become one, and the quote keeps its
    // grouping role, so the blank stays in the word.
    QTest::newRow("even backslashes then quote") << "a\\\\\"b c\""
                                                 << QStringList{"a\\b c"};
    // The text is a\\\"b c. The first two backslashes become one and the third makes the quote an
    // ordinary character, so nothing is grouped and the blank separates.
    QTest::newRow("odd backslashes then quote") << "a\\\\\\\"b c"
                                                << QStringList{"a\\\"b", "c"};
    QTest::newRow("escaped quote inside quotes") << "\"a \\\" b\"" << QStringList{"a \" b"};
    // Inside quotes a doubled quote gives one quote character and the quoted part continues;
    // outside, as in the next row, the pair opens and closes an empty part and leaves no trace.
    QTest::newRow("doubled quote inside quotes") << "\"a\"\"b c\"" << QStringList{"a\"b c"};
    QTest::newRow("doubled quote outside quotes") << "a\"\"b c" << QStringList{"ab", "c"};
    // The folder's final backslash is doubled, which gives one backslash and lets the quote close.
    QTest::newRow("trailing backslash before closing quote") << "\"C:\\dir\\\\\" x"
                                                             << QStringList{"C:\\dir\\", "x"};
    QTest::newRow("player command") << "/opt/muse \"/home/u/temp/musetemp.mus\" -p"
                                    << QStringList{"/opt/muse", "/home/u/temp/musetemp.mus",
                                                   "-p"};
}

void tst_commandline::split()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(splitWindowsCommandLine(line), words);
}

void tst_commandline::existingFilePrefixIsTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("blank in path") << "my player/muse" << " \"x y.mus\" -a"
                                   << QStringList{"x y.mus", "-a"};
    QTest::newRow("no arguments") << "my player/muse" << "" << QStringList{};
    QTest::newRow("trailing blanks") << "my player/muse" << "   " << QStringList{};
    // "a b/tool" exists too. Stopping at the shorter file would give that program with the
    // arguments "c" and "d".
    QTest::newRow("longest existing prefix wins") << "a b/tool c" << " d"
                                                  << QStringList{"d"};
}

void tst_commandline::existingFilePrefixIsTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QString, rest);
    QFETCH(QStringList, arguments);

    makeFile(QStringLiteral("a b/tool"), true); // a shorter prefix that also exists
    const QString path = makeFile(program, true);
    // The path is not quoted although it contains a blank, and the leading blanks must be skipped
    // before it is compared with files.
    const auto command = resolveCommandLine(QStringLiteral("  ") + path + rest);
    QVERIFY2(command.ok(), qPrintable(command.error));
    QCOMPARE(command.program, path);
    QCOMPARE(command.arguments, arguments);
}

void tst_commandline::firstWordIsTheProgramOtherwise()
{
    const QString path = makeFile(QStringLiteral("my player/muse"), true);
    // The line begins with a quote, so no start of it names a file. The first word is taken
    // instead, with its quotes removed.
    const auto command = resolveCommandLine(QStringLiteral("\"%1\" one \"two three\"").arg(path));
    QVERIFY2(command.ok(), qPrintable(command.error));
    QCOMPARE(command.program, path);
    QCOMPARE(command.arguments, (QStringList{"one", "two three"}));
}

void tst_commandline::bareNameIsFoundOnPath()
{
    const QString path = makeFile(QStringLiteral("bin/quilltool"), true);
    const auto command = resolveCommandLine(QStringLiteral("quilltool -x"));
    QVERIFY2(command.ok(), qPrintable(command.error));
    // The program is returned with its full path, not as the bare name given.
    QCOMPARE(command.program, path);
    QCOMPARE(command.arguments, QStringList{"-x"});
}

void tst_commandline::windowsProgramGoesThroughWine_data()
{
    QTest::addColumn<QString>("exe");
    QTest::newRow("lower case") << "Program Files/Muse/Muse.exe";
    QTest::newRow("upper case") << "MID2MUS.EXE";
}

void tst_commandline::windowsProgramGoesThroughWine()
{
    QFETCH(QString, exe);
    const QString wine = makeFile(QStringLiteral("bin/wine"), true);
    // Without the execute permission the file cannot be started directly. The program becomes
    // wine, and the path moves to the front of the arguments.
    const QString path = makeFile(exe, false);
    const auto command = resolveCommandLine(path + QStringLiteral(" \"a b.mus\""));
    QVERIFY2(command.ok(), qPrintable(command.error));
    QCOMPARE(command.program, wine);
    QCOMPARE(command.arguments, (QStringList{path, "a b.mus"}));
}

void tst_commandline::executableWindowsProgramStartsDirectly()
{
    // Wine is available here and still not used: the execute permission decides, not the .exe
    // ending.
    makeFile(QStringLiteral("bin/wine"), true);
    const QString path = makeFile(QStringLiteral("Muse.exe"), true);
    const auto command = resolveCommandLine(path + QStringLiteral(" x"));
    QVERIFY2(command.ok(), qPrintable(command.error));
    QCOMPARE(command.program, path);
    QCOMPARE(command.arguments, QStringList{"x"});
}

void tst_commandline::unusableProgramsAreRefused_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty line") << "";
    // Qt Test builds the rows before init() makes the folder for them, so %1 marks its place until
    // the test itself runs.
    QTest::newRow("missing file") << "%1/nothing/here.exe x";
    QTest::newRow("missing bare name") << "no-such-quill-program";
    QTest::newRow("folder") << "%1/folder x";
    QTest::newRow("not executable") << "%1/plain.sh x";
    // The file exists, but this test puts no wine into bin, the sole folder on PATH.
    QTest::newRow("exe without wine on PATH") << "%1/Muse.exe x";
}

void tst_commandline::unusableProgramsAreRefused()
{
    QFETCH(QString, line);
    makeFile(QStringLiteral("plain.sh"), false);
    makeFile(QStringLiteral("Muse.exe"), false);
    QDir(m_dir->path()).mkpath(QStringLiteral("folder"));
    const auto command = resolveCommandLine(line.replace(QLatin1String("%1"), m_dir->path()));
    QVERIFY(!command.ok());
    // A refusal must come with a text that can be shown to the user.
    QVERIFY(!command.error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_commandline)
#include "tst_commandline.moc"
