// Splitting Windows command lines and resolving them into requests: the program they name,
// its arguments, and a file added whole after what the user stored.
#include "core/CommandLine.h"

#include <QDir>
#include <QFile>
#include "support/ProgramFolder.h"

#include <QtTest>
#include <memory>

using core::ProcessRequest;
using core::resolveCommandLine;
using core::splitWindowsCommandLine;

// Feeds literal command lines to core::splitWindowsCommandLine, resolveCommandLine and
// requestForFile and compares the program and arguments that come back. Each _data slot fills the
// table whose rows the slot of the same name fetches. Qt Test runs init and cleanup around each
// row, not just each slot, so every row has its own program folder in m_dir. Resolution depends on
// which files exist, so a test that expects a program to be found creates it through makeFile
// first and compares against the path makeFile returned.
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
    void fileFollowsTheStoredProgramWhole_data();
    void fileFollowsTheStoredProgramWhole();
    void unknownProgramIsKeptAsWritten_data();
    void unknownProgramIsKeptAsWritten();

private:
    QString makeFile(const QString &relativePath, bool executable);

    // Fresh for every test, so a fake wine of one test is not on PATH in the next.
    std::unique_ptr<testing::ProgramFolder> m_dir;
};

void tst_commandline::init()
{
    m_dir = std::make_unique<testing::ProgramFolder>(testing::ProgramFolder::SystemPath::Hidden);
    // A failed check in init makes Qt Test skip the test body, so no test goes on to write files
    // into a folder that could not be set up.
    QVERIFY(m_dir->isValid());
}

void tst_commandline::cleanup()
{
    // Ends the folder's life with its test. Left to the assignment in init, the new folder would
    // be constructed before the old one was destroyed, and the two would overlap.
    m_dir.reset();
}

// Writes a one-line shell stub below the test folder. The tests use the returned path both to
// build command lines and as the expected program.
QString tst_commandline::makeFile(const QString &relativePath, bool executable)
{
    return m_dir->makeFile(relativePath, "#!/bin/sh\n", executable);
}

void tst_commandline::split_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("blanks only") << " \t " << QStringList{};
    QTest::newRow("blanks separate") << "  a\t b  c " << QStringList{"a", "b", "c"};
    QTest::newRow("quotes group") << "\"a b\" c" << QStringList{"a b", "c"};
    // A quote may open in the middle of a word: the blank inside it is kept, and the d after the
    // closing quote still joins the same word.
    QTest::newRow("closing quote does not end the word") << "a\"b c\"d"
                                                         << QStringList{"ab cd"};
    // Quotes alone make an empty word, which blanks never do; this is how a command line passes an
    // empty argument.
    QTest::newRow("empty quoted word") << "\"\" x" << QStringList{"", "x"};
    QTest::newRow("unterminated quote runs to the end") << "\"a b" << QStringList{"a b"};
    QTest::newRow("backslashes without quote are literal") << "a\\\\b\\ c"
                                                           << QStringList{"a\\\\b\\", "c"};
    // The text is a\\"b c". The two backslashes halve to one and the quote after them keeps its
    // meaning, so it groups b and c.
    QTest::newRow("even backslashes then quote") << "a\\\\\"b c\""
                                                 << QStringList{"a\\b c"};
    // The text is a\\\"b c. The first two backslashes give one, the third makes the quote literal;
    // no quoting is opened, so the blank separates.
    QTest::newRow("odd backslashes then quote") << "a\\\\\\\"b c"
                                                << QStringList{"a\\\"b", "c"};
    QTest::newRow("escaped quote inside quotes") << "\"a \\\" b\"" << QStringList{"a \" b"};
    // Inside quotes a doubled quote gives one literal quote and the quoting goes on, or the blank
    // after b would split the word.
    QTest::newRow("doubled quote inside quotes") << "\"a\"\"b c\"" << QStringList{"a\"b c"};
    // Outside quotes the same pair opens and closes at once and adds nothing to the word.
    QTest::newRow("doubled quote outside quotes") << "a\"\"b c" << QStringList{"ab", "c"};
    // Two backslashes before the closing quote give one, and the quote still closes. With a single
    // backslash the quote would be literal and x would be drawn into the path.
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
    QCOMPARE(core::splitWindowsCommandLine(line), words);
}

// program is the file to create below the test folder, rest is the text put unquoted after its
// full path.
void tst_commandline::existingFilePrefixIsTheProgram_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("rest");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("blank in path") << "my player/muse" << " \"x y.mus\" -a"
                                   << QStringList{"x y.mus", "-a"};
    QTest::newRow("no arguments") << "my player/muse" << "" << QStringList{};
    // Blanks after the program must not turn into an empty argument.
    QTest::newRow("trailing blanks") << "my player/muse" << "   " << QStringList{};
    // Both a b/tool and a b/tool c exist here. Stopping at the first match would give the shorter
    // program and the arguments c and d.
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
    // The leading blanks check that they are skipped before the line is compared with existing
    // files.
    const core::ProcessRequest command = core::resolveCommandLine(QStringLiteral("  ") + path + rest);
    QCOMPARE(command.program, path);
    QCOMPARE(command.arguments, arguments);
}

// The line starts with a quote, so no prefix of it names the file. The program then has to come
// from splitting, which takes the quotes off the first word.
void tst_commandline::firstWordIsTheProgramOtherwise()
{
    const QString path = makeFile(QStringLiteral("my player/muse"), true);
    const core::ProcessRequest command = core::resolveCommandLine(QStringLiteral("\"%1\" one \"two three\"").arg(path));
    QCOMPARE(command.program, path);
    QCOMPARE(command.arguments, (QStringList{"one", "two three"}));
}

void tst_commandline::bareNameIsFoundOnPath()
{
    // The stub lies in the folder's bin and the line gives just its name. The expected program is
    // the full path, so the name must be looked up, not passed through.
    const QString path = makeFile(QStringLiteral("bin/quilltool"), true);
    const core::ProcessRequest command = core::resolveCommandLine(QStringLiteral("quilltool -x"));
    QCOMPARE(command.program, path);
    QCOMPARE(command.arguments, QStringList{"-x"});
}

// Each stored value is appended directly to the test folder's path, which is why it starts with a
// slash.
void tst_commandline::fileFollowsTheStoredProgramWhole_data()
{
    QTest::addColumn<QString>("stored"); // after the test folder
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QStringList>("before"); // the stored program's own words
    QTest::addColumn<QStringList>("after");  // the switches' words

    QTest::newRow("path with blanks") << "/my player/muse" << "" << QStringList{} << QStringList{};
    // The blank after *p must not add a third, empty switch.
    QTest::newRow("play switches") << "/my player/muse" << "*i *p " << QStringList{} << QStringList{"*i", "*p"};
    QTest::newRow("own words after the path")
        << "/my player/muse -q \"a b\"" << "*o" << QStringList{"-q", "a b"} << QStringList{"*o"};
}

void tst_commandline::fileFollowsTheStoredProgramWhole()
{
    QFETCH(QString, stored);
    QFETCH(QString, switches);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);

    // Created in every row, because the unquoted blank in my player/muse can be told from a
    // separator only if that file exists.
    const QString program = makeFile(QStringLiteral("my player/muse"), true);
    // Everything a split command line would change: quotes, escapes, blanks, a final backslash.
    const QString file = QStringLiteral("/t/a\"b \\\"c  春\\");
    // The file goes in as a parameter of its own and not as part of the line, so no splitting rule
    // may touch it.
    const core::ProcessRequest request = core::requestForFile(m_dir->path() + stored, file, switches);
    QCOMPARE(request.program, program);
    QCOMPARE(request.arguments, before + QStringList{file} + after);
    // The request also tells at which index the file stands: 0 when the stored program has no
    // words of its own, 2 after -q and a b.
    QCOMPARE(request.fileArguments, QList<qsizetype>{before.size()});
}

// When no file is found the request is still filled in, with the first word as program, so a
// caller has a name to show or try.
void tst_commandline::unknownProgramIsKeptAsWritten_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    // An empty line gives an empty program and no arguments; a caller has to expect that.
    QTest::newRow("empty line") << "" << "" << QStringList{};
    QTest::newRow("missing bare name") << "no-such-quill-program x" << "no-such-quill-program" << QStringList{"x"};
    // Without an existing file nothing tells that the blank belongs to the path, so the line is
    // cut there: /no is the program and such/muse.exe its first argument.
    QTest::newRow("missing path with blank") << "/no such/muse.exe \"a\"" << "/no" << QStringList{"such/muse.exe", "a"};
}

void tst_commandline::unknownProgramIsKeptAsWritten()
{
    QFETCH(QString, line);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);

    const core::ProcessRequest request = core::resolveCommandLine(line);
    QCOMPARE(request.program, program);
    QCOMPARE(request.arguments, arguments);
}

// Runs on QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(tst_commandline)
#include "tst_commandline.moc"
