// Program, settings, private and desktop folders on Linux.
#include "platform/LinuxPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString LinuxPaths::programFolder() const
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString LinuxPaths::settingsFolder() const
{
    return programFolder();
}

QString LinuxPaths::windowsFolder() const
{
    return QDir::homePath() + QStringLiteral("/.cache/quillnote");
}

QString LinuxPaths::desktopFolder() const
{
    return QDir::homePath() + QStringLiteral("/Desktop");
}

QString LinuxPaths::executablePath() const
{
    return QCoreApplication::applicationFilePath();
}

} // namespace platform
