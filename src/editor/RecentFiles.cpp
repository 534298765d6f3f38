// The recently used documents: see the header.
#include "editor/RecentFiles.h"

#include "core/Cp932.h"
#include "platform/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The longest value a settings read gives back whole.
constexpr qsizetype valueLimitBytes = 99;

// A path given relative to the working folder (from the command line) would point elsewhere
// when the program next starts in another folder. Links stay as the user named them.
QString fullPath(const QString &path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QStringList RecentFiles::paths() const
{
    QStringList paths;
    for (int number = 1; number <= capacity; ++number) {
        const QString path = settings::recentFile(number);
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    }
    return paths;
}

bool RecentFiles::fitsSettings(const QString &path)
{
    // The settings file reads a value without the blanks around it, up to its line's end: a
    // name with those would come back as another file's.
    if (path.isEmpty() || path.contains(u'\r') || path.contains(u'\n'))
        return false;
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    return !isBlank(path.front()) && !isBlank(path.back()) && core::cp932::byteLength(path) <= valueLimitBytes
           && core::cp932::unencodable(path).isEmpty();
}

void RecentFiles::add(const QString &path)
{
    const QString full = fullPath(path);
    if (!fitsSettings(full))
        return;
    QStringList list = paths();
    list.removeAll(full);
    list.prepend(full);
    store(list);
}

void RecentFiles::remove(const QString &path)
{
    QStringList list = paths();
    if (list.removeAll(path) + list.removeAll(fullPath(path)) > 0)
        store(list);
}

void RecentFiles::clear()
{
    store({});
}

void RecentFiles::store(const QStringList &paths)
{
    // Keys are emptied, never deleted: the settings file loses no line.
    for (int number = 1; number <= capacity; ++number) {
        const QString path = number <= paths.size() ? paths.at(number - 1) : QString();
        if (settings::recentFile(number) != path)
            settings::setRecentFile(number, path);
    }
}
