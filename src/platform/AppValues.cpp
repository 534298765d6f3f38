// Program-wide values and the player command prefix built from them.
#include "platform/AppValues.h"

#include "platform/Platform.h"

bool AppValues::playerUsable() const
{
    return !playerPath.isEmpty() && playerPath != QLatin1String("NotUse");
}

AppValues &appValues()
{
    static AppValues values;
    return values;
}

QString tempMuseFilePath()
{
    return platform::paths().windowsFolder() + QStringLiteral("/temp/musetemp.mus");
}

QString buildPlayerCommandPrefix(const QString &playerPath)
{
    return playerPath + QStringLiteral(" \"") + tempMuseFilePath() + QStringLiteral("\" ");
}
