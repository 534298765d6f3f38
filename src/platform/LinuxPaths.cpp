// Program folder of the executable; settings beside it when that folder is writable, else
// under the XDG config folder; the XDG cache folder stands in for the Windows folder, the
// XDG state folder keeps what outlives a run.
#include "platform/LinuxPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {

QString home()
{
    return QDir::homePath();
}

// An XDG base folder from its variable; relative values are invalid and ignored.
QString xdgFolder(const char *variable, const QString &fallbackUnderHome)
{
    // An empty variable counts as unset. cleanPath drops a trailing slash, so callers can append
    // "/quillnote" themselves: "/data/cache/" becomes "/data/cache".
    const QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return home() + QLatin1Char('/') + fallbackUnderHome;
}

QString configHome()
{
    return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

// A value of user-dirs.dirs: a double-quoted, shell-escaped "$HOME/..." or absolute path.
QString userDirValue(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size())
            ++i;
        unescaped += value.at(i);
    }
    // Asking for the slash keeps a name such as "$HOMEWORK" from matching. mid(5) removes just
    // "$HOME": with home "/home/u", "$HOME/Desk" becomes "/home/u/Desk".
    if (unescaped == QLatin1String("$HOME") || unescaped.startsWith(QLatin1String("$HOME/")))
        unescaped = home() + unescaped.mid(5);
    // The empty result makes desktopFolder use its fallback, as a missing file or entry does.
    if (!QDir::isAbsolutePath(unescaped))
        return QString();
    return QDir::cleanPath(unescaped);
}

QString desktopFromUserDirs()
{
    QFile file(configHome() + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString desktop;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || line.left(equals).trimmed() != QLatin1String("XDG_DESKTOP_DIR"))
            continue;
        // No break here: the last assignment wins, as when a shell reads the file. A later
        // unusable value therefore also clears an earlier good one.
        desktop = userDirValue(line.mid(equals + 1));
    }
    return desktop;
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

LinuxPaths::LinuxPaths(const QString &programFolder)
    : m_programFolder(withSlash(programFolder))
{
}

QString LinuxPaths::programFolder() const
{
    // Empty only after the default constructor, since withSlash turns even an empty argument into
    // "/".
    if (!m_programFolder.isEmpty())
        return m_programFolder;
    // Asked at each call, not at construction: Qt knows this folder only once the application
    // object exists.
    return withSlash(QCoreApplication::applicationDirPath());
}

QString LinuxPaths::settingsFolder() const
{
    const QString program = programFolder();
    // Tested at every call, so the answer follows the folder's current permissions. The config
    // folder is created only when it is needed.
    if (QFileInfo(program).isWritable())
        return program;
    const QString folder = configHome() + QStringLiteral("/quillnote");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/');
}

QString LinuxPaths::windowsFolder() const
{
    const QString cache = xdgFolder("XDG_CACHE_HOME", QStringLiteral(".cache"));
    const QString folder = cache + QStringLiteral("/quillnote");
    // Two steps, because mkdir makes a single level and needs its parent: the shared cache folder
    // gets the usual permissions, and only our own folder is limited to the owner, from the moment
    // it exists. A folder already there keeps the permissions it has.
    if (!QFileInfo::exists(folder) && QDir().mkpath(cache))
        QDir(cache).mkdir(QStringLiteral("quillnote"), QFileDevice::ReadOwner
                                                           | QFileDevice::WriteOwner
                                                           | QFileDevice::ExeOwner);
    return folder;
}

QString LinuxPaths::desktopFolder() const
{
    const QString desktop = desktopFromUserDirs();
    // The fallback is only a name; nothing here checks that the folder exists or creates it.
    return desktop.isEmpty() ? home() + QStringLiteral("/Desktop") : desktop;
}

QString LinuxPaths::stateFolder() const
{
    return xdgFolder("XDG_STATE_HOME", QStringLiteral(".local/state")) + QStringLiteral("/quillnote");
}

QString LinuxPaths::executablePath() const
{
    return QCoreApplication::applicationFilePath();
}

} // namespace platform
