// Wine finds the drive of a name by the folders themselves, so both the drive folders and
// the name are compared with their links resolved; the deepest drive folder wins. Only the
// part below the drive folder becomes a Windows name, so only that part must fit one.
#include "platform/WineDrives.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {
namespace {

// The path with every link in its existing part resolved; the part that does not exist
// yet (an output file) is kept as written.
QString resolvedPath(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/")) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        rest = existing.mid(slash) + rest;
        existing = slash > 0 ? existing.left(slash) : QStringLiteral("/");
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical == QLatin1String("/"))
        return rest.isEmpty() ? canonical : rest;
    return canonical + rest;
}

// Wine hands such a name on, but Windows reads a backslash as a separator, finds no file
// under a name holding " * ? < > | or a control character, and drops a final dot or blank.
bool fitsWindowsName(const QString &part)
{
    static const QRegularExpression unfit(QStringLiteral("[\\\\\"*?<>|\\x00-\\x1f]|[. ]$"));
    return !unfit.match(part).hasMatch();
}

bool holds(const QString &root, const QString &path)
{
    if (root == QLatin1String("/"))
        return true;
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

} // namespace

QString WineDrives::currentPrefix()
{
    const QString prefix = qEnvironmentVariable("WINEPREFIX");
    return prefix.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : prefix;
}

WineDrives WineDrives::ofCurrentPrefix()
{
    return WineDrives(currentPrefix());
}

WineDrives::WineDrives(const QString &prefix)
{
    const QDir devices(prefix + QStringLiteral("/dosdevices"));
    if (!devices.exists()) {
        m_drives.append({QLatin1Char('Z'), QStringLiteral("/")});
        return;
    }
    static const QRegularExpression driveName(QStringLiteral("^[a-zA-Z]:$"));
    const QFileInfoList entries = devices.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (!driveName.match(entry.fileName()).hasMatch())
            continue;
        const QString root = entry.canonicalFilePath(); // empty for a link to nowhere
        if (!root.isEmpty() && QFileInfo(root).isDir())
            m_drives.append({entry.fileName().at(0).toUpper(), root});
    }
}

std::optional<QString> WineDrives::windowsPath(const QString &path, QString *unfitPart) const
{
    const QString resolved = resolvedPath(path);
    const Drive *best = nullptr;
    for (const Drive &drive : m_drives) {
        if (holds(drive.root, resolved) && (!best || drive.root.size() > best->root.size()))
            best = &drive;
    }
    if (!best)
        return std::nullopt;
    QString rest = best->root == QLatin1String("/") ? resolved.mid(1) : resolved.mid(best->root.size() + 1);
    for (const QString &part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!fitsWindowsName(part)) {
            if (unfitPart)
                *unfitPart = part;
            return std::nullopt;
        }
    }
    return QString(best->letter) + QStringLiteral(":\\") + rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace platform
