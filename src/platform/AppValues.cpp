// Program-wide values and the temporary MUSE file's place.
#include "platform/AppValues.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>

// Keeps the program-wide values in one object, built on first use, and derives from them the
// player's availability and the folders for dialogs and the temporary file.
bool AppValues::playerUsable() const
{
    return !playerPath.isEmpty() && playerPath != QLatin1String(settings::keys::playerNotUsed);
}

AppValues &appValues()
{
    static AppValues values;
    return values;
}

QString fileDialogFolder()
{
    const AppValues &values = appValues();
    for (const QString &folder : {values.startFolder, values.documentFolder, values.lastFolder}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

void rememberFileFolder(const QString &path)
{
    // Drops the file name: "/a/b.mus" leaves "/a". A relative path is resolved against the current
    // directory.
    appValues().lastFolder = QFileInfo(path).absolutePath();
}

QString tempMuseFilePath()
{
    return platform::paths().windowsFolder() + QStringLiteral("/temp/musetemp.mus");
}
