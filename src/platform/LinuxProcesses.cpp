// Outside programs are started detached and left alone, as the program never waits for them.
#include "platform/LinuxProcesses.h"

#include "platform/CommandLine.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {

bool LinuxProcesses::start(const QString &commandLine, QString *error)
{
    const ResolvedCommand command = resolveCommandLine(commandLine);
    QString failure = command.error;
    if (failure.isEmpty() && !QProcess::startDetached(command.program, command.arguments))
        failure = QStringLiteral("Could not start %1").arg(command.program);
    if (failure.isEmpty())
        return true;
    if (error)
        *error = failure;
    return false;
}

bool LinuxProcesses::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
