// A program is a QProcess child whose end is reported, and which keeps running when its
// handle is let go. What a child prints goes
// to a private file rather than a pipe, so a child that outlives its handle (or the
// editor) never blocks on a full pipe or dies writing to a closed one.
#include "platform/LinuxProcesses.h"

#include "platform/ProgramLaunch.h"

#include <QDesktopServices>
#include <QProcess>
#include <QTemporaryFile>
#include <QUrl>

namespace platform {
namespace {

// Enough for the closing lines of a program that gave up at once.
constexpr qint64 outputTailBytes = 8192;

// Owns the programs let go while they still run, each until it ends. It lives as long as
// this program and is never deleted: deleting a running QProcess kills it, and the user may
// still want the player, or what the converter writes, after the editor has ended.
QObject *lettingGo()
{
    static QObject *const keeper = new QObject;
    return keeper;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

class ChildProcess : public RunningProcess {
public:
    ChildProcess(QProcess *process, std::unique_ptr<QTemporaryFile> output)
        : m_process(process), m_output(std::move(output))
    {
        connect(m_process, &QProcess::finished, this, &RunningProcess::finished);
    }
    ~ChildProcess() override
    {
        if (m_process->state() == QProcess::NotRunning) {
            delete m_process;
            return;
        }
        m_process->disconnect(this);
        m_process->setParent(lettingGo());
        QObject::connect(m_process, &QProcess::finished, m_process, &QObject::deleteLater);
    }

    bool isRunning() const override { return m_process->state() != QProcess::NotRunning; }
    int exitCode() const override { return m_process->exitCode(); }
    bool crashed() const override { return m_process->exitStatus() == QProcess::CrashExit; }
    void kill() override
    {
        m_process->kill();
        m_process->waitForFinished();
    }

    QStringList lastLines(int lineCount) const override
    {
        QFile file(m_output->fileName());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        file.seek(qMax<qint64>(0, file.size() - outputTailBytes));
        QStringList lines = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (QString &line : lines)
            line = line.trimmed();
        lines.removeAll(QString());
        return lines.mid(qMax<qsizetype>(0, lines.size() - lineCount));
    }

private:
    QProcess *m_process;
    std::unique_ptr<QTemporaryFile> m_output;
};

} // namespace

std::unique_ptr<RunningProcess> LinuxProcesses::run(const core::ProcessRequest &request, QString *error)
{
    const ProgramLaunch launch = planLaunch(request);
    if (!launch.ok()) {
        fail(error, launch.error);
        return nullptr;
    }
    auto output = std::make_unique<QTemporaryFile>();
    if (!output->open()) {
        fail(error, QStringLiteral("一時ファイルを作れません: %1").arg(output->errorString()));
        return nullptr;
    }
    auto *process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(output->fileName(), QIODevice::Append);
    process->setStandardErrorFile(output->fileName(), QIODevice::Append);
    process->setWorkingDirectory(launch.workingFolder);
    process->start(launch.program, launch.arguments);
    if (!process->waitForStarted()) {
        fail(error, QStringLiteral("%1 を起動できません: %2").arg(launch.program, process->errorString()));
        delete process;
        return nullptr;
    }
    return std::make_unique<ChildProcess>(process, std::move(output));
}

bool LinuxProcesses::openWithDesktop(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace platform
