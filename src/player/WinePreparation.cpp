// Wine creates the prefix folder at once and fills it for seconds; that it is done, it says
// itself on its error output ("wine: configuration in '<prefix>' has been updated."), a line
// its loader prints after the set-up, before the program runs.
#include "player/WinePreparation.h"

#include "platform/ProgramLaunch.h"
#include "platform/WineDrives.h"

#include <QFileInfo>

bool WinePreparation::needed(const QString &playerPath)
{
    return platform::isWindowsProgram(playerPath) && !QFileInfo::exists(platform::WineDrives::currentPrefix());
}

bool WinePreparation::prefixReady(const QStringList &outputLines)
{
    for (const QString &line : outputLines) {
        if (line.startsWith(QLatin1String("wine: configuration in ")) && line.endsWith(QLatin1String("has been updated.")))
            return true;
    }
    return false;
}

bool WinePreparation::over(std::uint32_t now, const QStringList &outputLines, bool windowShown)
{
    if (windowShown || now - m_start >= longestMs)
        return true;
    if (!m_readyAt && prefixReady(outputLines))
        m_readyAt = now;
    return m_readyAt && now - *m_readyAt >= afterReadyMs;
}
