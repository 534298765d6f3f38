// Starting outside programs: real small scripts record the arguments they were given.
#include "platform/LinuxProcesses.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using platform::LinuxProcesses;

class tst_linuxprocesses : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsProgramWithBlankInItsPath();
    void startsWindowsProgramThroughWine();
    void refusesWhatCannotStart_data();
    void refusesWhatCannotStart();

private:
    // A script that writes its arguments, one a line, to "<its folder>/<its name>.args".
    QString makeRecorder(const QString &relativePath);
    static QStringList recordedArguments(const QString &recorder);

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_savedPath;
};

void tst_linuxprocesses::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("bin")));
    m_savedPath = qgetenv("PATH");
    // The scripts need the system's tools; the test's own folder comes first.
    qputenv("PATH", QFile::encodeName(m_dir->filePath(QStringLiteral("bin"))) + ':' + m_savedPath);
}

void tst_linuxprocesses::cleanup()
{
    qputenv("PATH", m_savedPath);
}

QString tst_linuxprocesses::makeRecorder(const QString &relativePath)
{
    const QString path = m_dir->filePath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n"
               "printf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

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
    QVERIFY2(processes.start(recorder + QStringLiteral(" \"a b.mus\" -x"), &error),
             qPrintable(error));
    QTRY_VERIFY(QFileInfo::exists(recorder + QStringLiteral(".args")));
    QCOMPARE(recordedArguments(recorder), (QStringList{"a b.mus", "-x"}));
}

void tst_linuxprocesses::startsWindowsProgramThroughWine()
{
    const QString wine = makeRecorder(QStringLiteral("bin/wine"));
    const QString exe = m_dir->filePath(QStringLiteral("Program Files/Muse/Muse.exe"));
    QVERIFY(QDir().mkpath(QFileInfo(exe).path()));
    QFile file(exe);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    LinuxProcesses processes;
    QString error;
    QVERIFY2(processes.start(exe + QStringLiteral(" \"/tmp/musetemp.mus\""), &error),
             qPrintable(error));
    QTRY_VERIFY(QFileInfo::exists(wine + QStringLiteral(".args")));
    QCOMPARE(recordedArguments(wine), (QStringList{exe, "/tmp/musetemp.mus"}));
}

void tst_linuxprocesses::refusesWhatCannotStart_data()
{
    QTest::addColumn<QString>("file");        // made in the test folder, not executable
    QTest::addColumn<QString>("commandLine"); // "%1" is the test folder

    QTest::newRow("missing program") << "" << "%1/no such/player.exe x";
    QTest::newRow("not executable") << "plain" << "%1/plain x";
    QTest::newRow("no wine on PATH") << "Muse.exe" << "%1/Muse.exe x";
}

void tst_linuxprocesses::refusesWhatCannotStart()
{
    QFETCH(QString, file);
    QFETCH(QString, commandLine);
    qputenv("PATH", QFile::encodeName(m_dir->filePath(QStringLiteral("bin"))));
    if (!file.isEmpty()) {
        QFile made(m_dir->filePath(file));
        QVERIFY(made.open(QIODevice::WriteOnly));
    }

    LinuxProcesses processes;
    QString error;
    QVERIFY(!processes.start(commandLine.replace(QLatin1String("%1"), m_dir->path()), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!processes.start(commandLine)); // no error text asked for
}

QTEST_GUILESS_MAIN(tst_linuxprocesses)
#include "tst_linuxprocesses.moc"
