// Starting outside programs: real small scripts record the arguments they were given and
// end as the tests ask.
#include "platform/LinuxProcesses.h"

#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using platform::LinuxProcesses;
using core::ProcessRequest;

// Runs small shell scripts through LinuxProcesses::run() and judges it by what they leave behind.
// A script reports through a file named after itself with ".args" added, or through the
// RunningProcess handle that run() returns. Programs go on while the test continues, so the tests
// poll with a long time limit, and that polling also keeps the event loop turning. A refused start
// gives a null handle and an error text.
class tst_linuxprocesses : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsProgramWithBlankInItsPath();
    void startsWindowsProgramThroughWine();
    void refusesWhatCannotStart_data();
    void refusesWhatCannotStart();
    void runReportsTheExitCode_data();
    void runReportsTheExitCode();
    void runStartsInItsWorkingFolder();
    void killEndsItAndPrintedLinesAreKept();
    void runLetGoKeepsRunning();

private:
    // A script that writes its arguments, one a line, to "<its folder>/<its name>.args".
    QString makeRecorder(const QString &relativePath);
    static core::ProcessRequest request(const QString &program, const QStringList &arguments)
    {
        core::ProcessRequest request;
        request.program = program;
        request.arguments = arguments;
        return request;
    }
    static QStringList recordedArguments(const QString &recorder);

    std::unique_ptr<testing::ProgramFolder> m_dir;
};

void tst_linuxprocesses::init()
{
    // The scripts need the system's tools; the test's own folder comes first.
    m_dir = std::make_unique<testing::ProgramFolder>(testing::ProgramFolder::SystemPath::Kept);
    QVERIFY(m_dir->isValid());
}

// Dropped after each data row, so that scripts and .args files of one row cannot satisfy the wait
// of the next.
void tst_linuxprocesses::cleanup()
{
    m_dir.reset();
}

QString tst_linuxprocesses::makeRecorder(const QString &relativePath)
{
    // Written under another name and then renamed, because the tests read the .args file as soon
    // as it exists and must not catch it half written. "$0" keeps the file beside the script
    // whatever the working folder is.
    return m_dir->makeScript(relativePath, "printf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.args\"");
}

// Gives an empty list if the file cannot be opened. "a b.mus\n-x\n" splits into "a b.mus", "-x"
// and an empty rest, which is removed. An argument that itself holds a line end would come back as
// two.
QStringList tst_linuxprocesses::recordedArguments(const QString &recorder)
{
    QFile file(recorder + QStringLiteral(".args"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast(); // after the last line end
    return lines;
}

void tst_linuxprocesses::startsProgramWithBlankInItsPath()
{
    const QString recorder = makeRecorder(QStringLiteral("my tools/record"));
    LinuxProcesses processes;
    QString error;
    // The returned handle is not kept, so the recorded file is the only evidence that the program
    // ran.
    QVERIFY2(processes.run(request(recorder, {"a b.mus", "-x"}), &error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(recorder + QStringLiteral(".args")), 60000);
    QCOMPARE(recordedArguments(recorder), (QStringList{"a b.mus", "-x"}));
}

void tst_linuxprocesses::startsWindowsProgramThroughWine()
{
    // A recorder in the place of wine. It is found through PATH and shows exactly which arguments
    // wine would have been given.
    const QString wine = makeRecorder(QStringLiteral("bin/wine"));
    const QString exe = m_dir->filePath(QStringLiteral("Program Files/Muse/Muse.exe"));
    QVERIFY(QDir().mkpath(QFileInfo(exe).path()));
    QFile file(exe);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file stays empty, so nothing but its .exe name marks it as a Windows program.
    file.close();
    // Copied Windows folders often have the run bit on every file.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    LinuxProcesses processes;
    QString error;
    // The prefix does not exist, so the drives of the user's own Wine setup cannot change the
    // expected Z: name.
    qputenv("WINEPREFIX", QFile::encodeName(m_dir->filePath(QStringLiteral("no prefix yet"))));
    core::ProcessRequest player = request(exe, {"/tmp/musetemp.mus", "*p"});
    // Marks argument 0 as a file. That one becomes "Z:\tmp\musetemp.mus", while "*p" and the path
    // of the program itself are passed unchanged.
    player.fileArguments = {0};
    QVERIFY2(processes.run(player, &error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(wine + QStringLiteral(".args")), 60000);
    QCOMPARE(recordedArguments(wine), (QStringList{exe, "Z:\\tmp\\musetemp.mus", "*p"}));
    qunsetenv("WINEPREFIX");
}

void tst_linuxprocesses::refusesWhatCannotStart_data()
{
    QTest::addColumn<QString>("file");        // made in the test folder, not executable
    QTest::addColumn<QString>("program"); // "%1" is the test folder

    QTest::newRow("missing program") << "" << "%1/no such/player.exe";
    QTest::newRow("not executable") << "plain" << "%1/plain";
    QTest::newRow("no wine on PATH") << "Muse.exe" << "%1/Muse.exe";
}

void tst_linuxprocesses::refusesWhatCannotStart()
{
    QFETCH(QString, file);
    QFETCH(QString, program);
    // Leaves only the test's bin folder, in which this test puts no wine, so that an installed
    // wine cannot make the last row succeed.
    qputenv("PATH", QFile::encodeName(m_dir->filePath(QStringLiteral("bin"))));
    if (!file.isEmpty()) {
        // Opening for writing is enough to create the file, empty and without the run bit.
        QFile made(m_dir->filePath(file));
        QVERIFY(made.open(QIODevice::WriteOnly));
    }

    const core::ProcessRequest refused = request(program.replace(QLatin1String("%1"), m_dir->path()), {"x"});
    LinuxProcesses processes;
    QString error;
    QVERIFY(!processes.run(refused, &error));
    QVERIFY(!error.isEmpty());
}

void tst_linuxprocesses::runReportsTheExitCode_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("crashed");

    QTest::newRow("success") << "exit 0" << 0 << false;
    QTest::newRow("exit code") << "exit 3" << 3 << false;
    // "$$" is the shell's own process id, so the script ends itself by a signal. The 0 in this row
    // is a filler, since the exit code is not compared after a crash.
    QTest::newRow("killed") << "kill -9 $$" << 0 << true;
}

void tst_linuxprocesses::runReportsTheExitCode()
{
    QFETCH(QString, script);
    QFETCH(int, exitCode);
    QFETCH(bool, crashed);

    const QString program = m_dir->makeScript(QStringLiteral("tools/ends"), script.toUtf8());
    LinuxProcesses processes;
    QString error;
    const std::unique_ptr<platform::RunningProcess> run = processes.run(request(program, {}), &error);
    QVERIFY2(run, qPrintable(error));
    // Connected right after run() returns and before the event loop turns again. The count of 1
    // below relies on finished not being emitted earlier, even for a script that ends at once.
    QSignalSpy finished(run.get(), &platform::RunningProcess::finished);
    QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning(), 60000);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(run->crashed(), crashed);
    if (!crashed)
        QCOMPARE(run->exitCode(), exitCode);
}

void tst_linuxprocesses::runStartsInItsWorkingFolder()
{
    // Written without the rename that makeRecorder() uses: this test waits for the script to end,
    // not for the file to appear, so the file is complete when it is read.
    const QString program = m_dir->makeScript(QStringLiteral("tools/where"), "pwd > \"$0.args\"");
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("work place"))));
    core::ProcessRequest where = request(program, {});
    where.workingFolder = m_dir->filePath(QStringLiteral("work place"));
    LinuxProcesses processes;
    QString error;
    const std::unique_ptr<platform::RunningProcess> run = processes.run(where, &error);
    QVERIFY2(run, qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(!run->isRunning(), 60000);
    QCOMPARE(recordedArguments(program), QStringList{where.workingFolder});
}

void tst_linuxprocesses::killEndsItAndPrintedLinesAreKept()
{
    const QString program = m_dir->makeScript(QStringLiteral("tools/talks"),
                                       "echo one; echo two >&2; echo three; exec sleep 60");
    LinuxProcesses processes;
    QString error;
    const std::unique_ptr<platform::RunningProcess> run = processes.run(request(program, {}), &error);
    QVERIFY2(run, qPrintable(error));
    // "two" goes to standard error and "three" to standard output, so both must end up in one
    // list, in the order they were printed.
    QTRY_COMPARE_WITH_TIMEOUT(run->lastLines(2), (QStringList{"two", "three"}), 60000);
    // Asking for more lines than were printed gives all of them, oldest first.
    QCOMPARE(run->lastLines(5), (QStringList{"one", "two", "three"}));
    run->kill();
    // Checked without waiting: kill() may return only once the process has ended.
    QVERIFY(!run->isRunning());
    QVERIFY(run->crashed());
}

void tst_linuxprocesses::runLetGoKeepsRunning()
{
    // Writes its arguments only after a moment, long after the handle is gone.
    const QString program = m_dir->makeScript(QStringLiteral("tools/late"),
                                       "sleep 1; printf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.args\"");
    LinuxProcesses processes;
    QString error;
    // The handle is destroyed with this statement, while the script is still in its sleep. Its end
    // must not take the program with it, or the .args file would never appear.
    QVERIFY2(processes.run(request(program, {"still here"}), &error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(program + QStringLiteral(".args")), 60000);
    QCOMPARE(recordedArguments(program), QStringList{"still here"});
}

QTEST_GUILESS_MAIN(tst_linuxprocesses)
#include "tst_linuxprocesses.moc"
