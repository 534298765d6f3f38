// Detached programs are left alone; a waited-for program is a QProcess child whose end is
// reported, and which keeps running when its handle is let go.
#include "platform/LinuxProcesses.h"

#include "platform/ProgramLaunch.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

class ChildProcess : public RunningProcess {
public:
    explicit ChildProcess(QProcess *process) : m_process(process)
    {
        connect(m_process, &QProcess::finished, this, &RunningProcess::finished);
    }
    ~ChildProcess() override
    {
        if (m_process->state() == QProcess::NotRunning) {
            delete m_process;
            return;
        }
        // Deleting a running QProcess kills it; the user may still want what it does.
        m_process->disconnect(this);
        m_process->setParent(QCoreApplication::instance());
        QObject::connect(m_process, &QProcess::finished, m_process, &QObject::deleteLater);
    }

    bool isRunning() const override { return m_process->state() != QProcess::NotRunning; }
    int exitCode() const override { return m_process->exitCode(); }
    bool crashed() const override { return m_process->exitStatus() == QProcess::CrashExit; }
    bool waitForFinished(int timeoutMs) override
    {
        return !isRunning() || m_process->waitForFinished(timeoutMs);
    }

private:
    QProcess *m_process;
};

} // namespace

bool LinuxProcesses::start(const ProcessRequest &request, QString *error)
{
    const ProgramLaunch launch = planLaunch(request);
    if (!launch.ok())
        return fail(error, launch.error);
    if (!QProcess::startDetached(launch.program, launch.arguments, launch.workingFolder))
        return fail(error, QStringLiteral("Could not start %1").arg(launch.program));
    return true;
}

std::unique_ptr<RunningProcess> LinuxProcesses::run(const ProcessRequest &request, QString *error)
{
    const ProgramLaunch launch = planLaunch(request);
    if (!launch.ok()) {
        fail(error, launch.error);
        return nullptr;
    }
    auto *process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setWorkingDirectory(launch.workingFolder);
    process->start(launch.program, launch.arguments);
    if (!process->waitForStarted()) {
        fail(error, QStringLiteral("Could not start %1: %2").arg(launch.program, process->errorString()));
        delete process;
        return nullptr;
    }
    return std::make_unique<ChildProcess>(process);
}

bool LinuxProcesses::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
