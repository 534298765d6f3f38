// Starts outside programs detached, without a shell.
#include "platform/LinuxProcesses.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform {

bool LinuxProcesses::start(const QString &commandLine, QString *error)
{
    QStringList words = QProcess::splitCommand(commandLine);
    if (words.isEmpty()) {
        if (error)
            *error = QStringLiteral("No program given");
        return false;
    }
    const QString program = words.takeFirst();
    return QProcess::startDetached(program, words);
}

bool LinuxProcesses::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace platform
