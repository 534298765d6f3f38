// Planning how a request starts here: the program file is checked, and a Windows program
// goes through wine.
#include "platform/ProgramLaunch.h"

#include <QDir>
#include <QFile>
#include "support/ProgramFolder.h"

#include <QtTest>
#include <memory>

using platform::planLaunch;
using platform::ProcessRequest;

class tst_programlaunch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowsProgramGoesThroughWine_data();
    void windowsProgramGoesThroughWine();
    void executableWindowsProgramStartsDirectly();
    void unusableProgramsAreRefused_data();
    void unusableProgramsAreRefused();

private:
    QString makeFile(const QString &relativePath, bool executable);
    static ProcessRequest request(const QString &program, const QStringList &arguments)
    {
        ProcessRequest request;
        request.program = program;
        request.arguments = arguments;
        return request;
    }

    // Fresh for every test, so a fake wine of one test is not on PATH in the next.
    std::unique_ptr<testing::ProgramFolder> m_dir;
};

void tst_programlaunch::init()
{
    m_dir = std::make_unique<testing::ProgramFolder>(testing::ProgramFolder::SystemPath::Hidden);
    QVERIFY(m_dir->isValid());
}

void tst_programlaunch::cleanup()
{
    m_dir.reset();
}

QString tst_programlaunch::makeFile(const QString &relativePath, bool executable)
{
    return m_dir->makeFile(relativePath, "#!/bin/sh\n", executable);
}

void tst_programlaunch::windowsProgramGoesThroughWine_data()
{
    QTest::addColumn<QString>("exe");
    QTest::newRow("lower case") << "Program Files/Muse/Muse.exe";
    QTest::newRow("upper case") << "MID2MUS.EXE";
}

void tst_programlaunch::windowsProgramGoesThroughWine()
{
    QFETCH(QString, exe);
    const QString wine = makeFile(QStringLiteral("bin/wine"), true);
    const QString path = makeFile(exe, false);
    const auto command = planLaunch(request(path, {"a b.mus"}));
    QVERIFY2(command.ok(), qPrintable(command.error));
    QCOMPARE(command.program, wine);
    QCOMPARE(command.arguments, (QStringList{path, "a b.mus"}));
}

void tst_programlaunch::executableWindowsProgramStartsDirectly()
{
    makeFile(QStringLiteral("bin/wine"), true);
    const QString path = makeFile(QStringLiteral("Muse.exe"), true);
    const auto command = planLaunch(request(path, {"x"}));
    QVERIFY2(command.ok(), qPrintable(command.error));
    QCOMPARE(command.program, path);
    QCOMPARE(command.arguments, QStringList{"x"});
}

void tst_programlaunch::unusableProgramsAreRefused_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("no program") << "";
    QTest::newRow("missing file") << "%1/nothing/here.exe";
    QTest::newRow("missing bare name") << "no-such-quill-program";
    QTest::newRow("folder") << "%1/folder";
    QTest::newRow("not executable") << "%1/plain.sh";
    QTest::newRow("exe without wine on PATH") << "%1/Muse.exe";
}

void tst_programlaunch::unusableProgramsAreRefused()
{
    QFETCH(QString, program);
    makeFile(QStringLiteral("plain.sh"), false);
    makeFile(QStringLiteral("Muse.exe"), false);
    QDir(m_dir->path()).mkpath(QStringLiteral("folder"));
    const auto command = planLaunch(request(program.replace(QLatin1String("%1"), m_dir->path()), {"x"}));
    QVERIFY(!command.ok());
    QVERIFY(!command.error.isEmpty());
}

QTEST_GUILESS_MAIN(tst_programlaunch)
#include "tst_programlaunch.moc"
