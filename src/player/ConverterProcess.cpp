// The converter runs as a child of this program rather than detached, because its output
// is copied when it has ended.
#include "player/ConverterProcess.h"

#include "platform/CommandLine.h"

#include <QCoreApplication>
#include <QProcess>

ConverterProcess::~ConverterProcess()
{
    if (!m_process)
        return;
    if (m_process->state() == QProcess::NotRunning) {
        delete m_process;
        return;
    }
    // Deleting a running QProcess kills it; the user may still want what it writes.
    m_process->setParent(QCoreApplication::instance());
    QObject::connect(m_process, &QProcess::finished, m_process, &QObject::deleteLater);
}

bool ConverterProcess::start(const QString &commandLine, QString *error)
{
    const platform::ResolvedCommand command = platform::resolveCommandLine(commandLine);
    if (!command.ok()) {
        *error = command.error;
        return false;
    }
    m_process = new QProcess;
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->start(command.program, command.arguments);
    if (!m_process->waitForStarted()) {
        *error = QStringLiteral("Could not start %1: %2").arg(command.program, m_process->errorString());
        return false;
    }
    return true;
}

ConverterProcess::Outcome ConverterProcess::waitForFinished(int timeoutMs)
{
    if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(timeoutMs))
        return Outcome::StillRunning;
    const bool succeeded = m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
    return succeeded ? Outcome::Succeeded : Outcome::Failed;
}
